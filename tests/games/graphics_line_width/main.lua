-- Line width: lines and the outlines of every shape are drawn that many
-- pixels wide, the stroke centred on the one-pixel line; fills do not
-- change; 1 draws exactly what it always drew.

local G = kivo.graphics
local screens = require("screens")
local fixtures = require("fixtures")

G.setBackgroundColor(0, 0, 0)
print("default width: " .. G.getLineWidth())

-- The lit run of pixels down column x (or along row y) through a point.
local function runDown(shot, x, y0, y1)
	local first, last
	for y = y0, y1 do
		if screens.lit(shot, x, y) then
			first, last = first or y, y
		end
	end
	return first and (first .. ".." .. last) or "none"
end
local function runAcross(shot, y, x0, x1)
	local first, last
	for x = x0, x1 do
		if screens.lit(shot, x, y) then
			first, last = first or x, x
		end
	end
	return first and (first .. ".." .. last) or "none"
end

for _, width in ipairs({1, 2, 5, 8}) do
	G.clear()
	G.setLineWidth(width)
	G.line(10, 20, 150, 20)
	G.line(20, 40, 20, 200)
	G.rectangle("line", 60, 60, 80, 60)
	G.circle("line", 240, 120, 40, 32)
	G.triangle("line", 170, 200, 310, 200, 240, 180)
	local shot = G.newScreenshot()
	print(string.format("width %d: line rows %s, line columns %s, rectangle top %s left %s, circle %s and %s, triangle base %s",
		width, runDown(shot, 80, 10, 30), runAcross(shot, 100, 10, 30),
		runDown(shot, 100, 50, 70), runAcross(shot, 90, 50, 70),
		runAcross(shot, 120, 190, 220), runAcross(shot, 120, 260, 290), runDown(shot, 240, 195, 210)))
end

-- A slanting wide line covers its width across, within a pixel on each side:
-- at 45 degrees a row crosses it over width times the square root of 2.
G.clear()
G.setLineWidth(8)
G.line(150, 40, 250, 140)
local across = 0
local slant = G.newScreenshot()
for x = 150, 270 do
	if screens.lit(slant, x, 90) then
		across = across + 1
	end
end
print("slanting width 8 across a row: within a pixel a side of 11.3: " .. tostring(math.abs(across - 8 * math.sqrt(2)) <= 2))

-- The outline's pixels are all drawn once: a translucent wide rectangle
-- outline has one level everywhere.
G.clear()
G.setLineWidth(6)
G.setColor(255, 255, 255, 128)
G.rectangle("line", 50, 50, 100, 80)
local shot = G.newScreenshot()
local levels = {}
for y = 40, 140 do
	for x = 40, 160 do
		local r = shot:getPixel(x, y)
		if r > 0 then
			levels[r] = true
		end
	end
end
local list = {}
for level in pairs(levels) do
	list[#list + 1] = level
end
print("translucent wide outline levels: " .. table.concat(list, " "))
G.setColor(255, 255, 255)

-- A turned wide outline is drawn as wide lines too.
G.clear()
G.push()
G.translate(160, 120)
G.rotate(math.pi / 2)
G.rectangle("line", -20, -20, 40, 40)
G.pop()
print("turned wide outline: rows " .. runDown(G.newScreenshot(), 160, 90, 150))

-- Fills keep their pixels.
G.setLineWidth(1)
G.clear()
G.rectangle("fill", 10, 10, 30, 20)
G.circle("fill", 100, 100, 20, 10)
local thin = G.newScreenshot()
G.setLineWidth(7)
G.clear()
G.rectangle("fill", 10, 10, 30, 20)
G.circle("fill", 100, 100, 20, 10)
print("fills at width 7: " .. screens.differences(thin, G.newScreenshot()) .. " pixels differ")

G.setLineWidth(2.5)
print("getLineWidth: " .. G.getLineWidth())
for _, call in ipairs({
	{"setLineWidth()", function() G.setLineWidth() end},
	{"setLineWidth(0)", function() G.setLineWidth(0) end},
	{"setLineWidth(-3)", function() G.setLineWidth(-3) end},
	{"setLineWidth(256)", function() G.setLineWidth(256) end},
	{"setLineWidth(0/0)", function() G.setLineWidth(0 / 0) end},
}) do
	print(call[1] .. ": " .. fixtures.outcome(call[2]))
end
print("still: " .. G.getLineWidth())
kivo.event.quit()
