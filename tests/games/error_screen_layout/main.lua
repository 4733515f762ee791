-- The error screen fits its text to the screen: the message's first line
-- at the top inside small margins, then as many lines as fit, none cut off
-- at the bottom. The case (a long message, or a short one raised deep in
-- the game so its traceback is long) is this game's first argument.

local G = kivo.graphics
local case = arg[2]

local MARGIN = 8

-- A message of many words, far longer than any screen holds; its last word
-- is "end-of-message", which only standard output shows.
local function longMessage()
	local words = {}
	for i = 1, 3000 do
		words[i] = "word" .. i
	end
	words[#words + 1] = "end-of-message"
	return table.concat(words, " ")
end

-- The text the error screen draws, whichever of the two it draws with.
local drawn
local nativePrint, nativePrintf = G.print1, G.printf1
function G.print(text, ...)
	drawn = text
	return nativePrint(text, ...)
end
function G.printf(text, ...)
	drawn = text
	return nativePrintf(text, ...)
end

-- Rows of the screen that hold light (text) pixels, and whether any lies
-- outside the margins less 4 pixels (room for a glyph's bearings).
local function lightRows(shot)
	local w, h = shot:getWidth(), shot:getHeight()
	local rows, stray = {}, 0
	for y = 0, h - 1 do
		for x = 0, w - 1 do
			local r, g, b = shot:getPixel(x, y)
			if r > 200 and g > 200 and b > 200 then
				rows[y] = true
				if x < MARGIN - 4 or x >= w - MARGIN + 4 or y < MARGIN - 4 or y >= h - MARGIN + 4 then
					stray = stray + 1
				end
			end
		end
	end
	return rows, stray
end

local present = G.present
function G.present()
	if drawn then
		local shot = G.newScreenshot()
		local w, h = shot:getWidth(), shot:getHeight()
		local rows, stray = lightRows(shot)
		local top, bottom = h, -1
		for y in pairs(rows) do
			top = math.min(top, y)
			bottom = math.max(bottom, y)
		end
		local step = G.getFont():getHeight() * G.getFont():getLineHeight()
		print("screen", w, h)
		print("text outside the margins", stray)
		print("first line at the top", top >= MARGIN - 4 and top < MARGIN + step)
		print("last line whole", bottom < h - MARGIN)
		print("screen filled", bottom >= h - MARGIN - 2 * step)
		print("message first", string.sub(drawn, 1, 20))
		print("end of message drawn", string.find(drawn, "end-of-message", 1, true) ~= nil)
		print("traceback drawn", string.find(drawn, "Traceback", 1, true) ~= nil)
		drawn = nil
		kivo.event.push("q")
	end
	return present()
end

local function deep(n)
	if n == 0 then
		error("short message")
	end
	deep(n - 1)
	return n
end

function kivo.load()
	if case == "long" then
		error(longMessage(), 0)
	else
		deep(40)
	end
end
