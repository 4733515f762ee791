-- Text as it lands on the screen, read back with screenshots: glyph
-- positions of print, the line breaks of multi-line print, the wrapping and
-- alignment of printf, and colours that the drawing colour never tints.

local G = kivo.graphics

-- An image font four pixels high: a space three columns wide, "a" (green)
-- and "b" (yellow) eight columns each followed by two separator columns
-- (advances 5, 10 and 10), and "c" (cyan) four columns wide, the last
-- glyph, advance 4. Colours of only 0 and 255 survive the 16-bit screen
-- unchanged.
local GREEN, YELLOW, CYAN = {0, 255, 0, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}
local function testFont()
	local S = {255, 0, 255, 255}
	local columns = {{S, 1}, {{0, 0, 0, 0}, 3}, {S, 2}, {GREEN, 8}, {S, 2}, {YELLOW, 8}, {S, 2}, {CYAN, 4}}
	return G.newImageFont(require("fixtures").columnImage(columns, 4), " abc")
end

local names = {["0,255,0"] = "a", ["255,255,0"] = "b", ["0,255,255"] = "c", ["0,0,0"] = "."}

-- The row of the screen at y from x0 to x1, one letter a pixel: the glyph
-- whose colour it has, "." for the background, "?" for anything else.
local function row(shot, y, x0, x1)
	local out = {}
	for x = x0, x1 do
		local r, g, b = shot:getPixel(x, y)
		table.insert(out, names[r .. "," .. g .. "," .. b] or "?")
	end
	return table.concat(out)
end

-- Draws on a cleared screen and prints the rows asked for, one letter for
-- every second pixel (glyphs and advances are even, apart from "c" and the
-- space).
local function show(name, rows, draw)
	G.clear()
	draw()
	local shot = G.newScreenshot()
	print(name)
	for _, y in ipairs(rows) do
		local out = {}
		for x = 0, 116, 2 do
			local r, g, b = shot:getPixel(x, y)
			table.insert(out, names[r .. "," .. g .. "," .. b] or "?")
		end
		print(string.format("  y %2d  %s", y, table.concat(out)))
	end
end

G.setBackgroundColor(0, 0, 0)
G.setColor(255, 0, 0, 128)
G.setFont(testFont())

show("print ab c at 4, 2", {1, 2, 5, 6}, function() G.print("ab c", 4, 2) end)
show("print a\\nb at 10, 20", {20, 23, 24, 27, 28}, function() G.print("a\nb", 10, 20) end)
show("print a\\nb at 10, 20 with an angle: one line", {20, 24}, function() G.print("a\nb", 10, 20, 0) end)
show("print \\n\\nb", {0, 4, 8}, function() G.print("\n\nb", 0, 0) end)
show("printf aa bb wrap 30", {0, 4}, function() G.printf("aa bb", 0, 0, 30) end)
show("printf aaaaaaaa wrap 10", {0, 4}, function() G.printf("aaaaaaaa", 0, 0, 10) end)
show("printf ab wrap 100 center", {0}, function() G.printf("ab", 0, 0, 100, "center") end)
show("printf ab wrap 100 right", {0}, function() G.printf("ab", 0, 0, 100, "right") end)
show("printf b a wrap 12 right, from 20", {0, 4}, function() G.printf("b a", 20, 0, 12, "right") end)

-- Exact columns at the edges of a centred line.
G.clear()
G.printf("abc", 0.5, 0.25, 100, "center")
local shot = G.newScreenshot()
print("centred abc, y 1", row(shot, 1, 37, 40), row(shot, 1, 61, 64), "y 0", row(shot, 0, 37, 64))

-- The default font: white with its coverage as alpha, whatever the drawing
-- colour.
G.setFont(12)
G.setColor(255, 0, 0, 255)
G.setBackgroundColor(0, 0, 255)
G.clear()
G.print("Hello |||", 10, 10)
shot = G.newScreenshot()
local drawn, white, tinted = 0, 0, 0
for y = 0, 39 do
	for x = 0, 99 do
		local r, g, b = shot:getPixel(x, y)
		if r > 0 or g > 0 then
			drawn = drawn + 1
			-- White over blue: red and green rise together (as far as their 5
			-- and 6 bits allow), blue stays.
			if math.abs(r - g) > 8 or b ~= 255 then
				tinted = tinted + 1
			end
			if r == 255 and g == 255 then
				white = white + 1
			end
		end
	end
end
print("default font drawn", drawn > 50, "white pixels", white > 5, "tinted", tinted)

kivo.event.push("q")
