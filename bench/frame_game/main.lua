-- The Lua side of kivo_frame_bench: a whole frame as a game draws it, timed
-- with os.clock. Run by kivo_frame_bench, which reads the lines
-- "frame<TAB>microseconds" and "memory<TAB>KiB":
--   LUA_PATH="bench/lua/?.lua;;" kivo bench/frame_game [repetitions]
--
-- One frame: clear; 200 half-transparent 32x32 sprites, 30 of them turning;
-- 40 filled rectangles in four colours; 10 lines; 8 lines of text in the
-- default font (Vera at 12 pixels); present. kivo_frame_bench draws the same
-- frame in C, with the same places, angles and colours: keep them in step.
-- Each repetition draws frames for at least 20 ms; the median cost of a
-- frame over the repetitions is printed. Everything the game does for a
-- frame is timed, the Lua code that works out the places included.

local rounds = require("rounds")

local G = kivo.graphics

local REPETITION_SECONDS = 0.02
local repetitions = tonumber(arg and arg[2]) or 9

local SPRITES, TURNING, RECTANGLES, LINES = 200, 30, 40, 10
local TEXT = {
	"Score 004250   Lives 3   Stage 12",
	"Hi-score 019870   Time 0:42",
	"Coins 37   Gems 4   Keys 1",
	"The bridge is out: take the ferry",
	"Press A to talk, B to jump",
	"Quest: find the lighthouse keeper",
	"Inventory: rope, lamp, old map",
	"Next stage in 3... 2... 1...",
}
local RECTANGLE_COLOURS = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}}

-- kivo_bench's draw positions: scattered over the screen, a few partly off
-- its edges.
local positions = {}
for i = 0, 96 do
	local n = (i * 2654435761) % 4294967296
	positions[i] = {math.floor(n / 256) % 312 - 8, math.floor(n / 1048576) % 232 - 8}
end

local radians = {}
for degree = 0, 359 do
	radians[degree] = math.rad(degree)
end

local spriteData = kivo.image.newImageData(32, 32)
spriteData:mapPixel(function(x, y)
	return (x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256, 128
end)
local sprite = G.newImage(spriteData)

G.setBackgroundColor(18, 18, 24)
-- The first print installs the default font and leaves the native function
-- in its place.
G.print("", 0, 0)

local draw, printText, rectangle, line = G.draw, G.print, G.rectangle, G.line
local setColor, clear, present = G.setColor, G.clear, G.present

local function drawFrame(f)
	clear()
	setColor(255, 255, 255)
	for k = 0, SPRITES - 1 do
		local p = positions[(k * 13 + f) % 97]
		if k < TURNING then
			draw(sprite, p[1] + 16, p[2] + 16, radians[(k * 12 + f * 3) % 360], 1, 1, 16, 16)
		else
			draw(sprite, p[1], p[2])
		end
	end
	for k = 0, RECTANGLES - 1 do
		if k % 10 == 0 then
			local c = RECTANGLE_COLOURS[k / 10 + 1]
			setColor(c[1], c[2], c[3])
		end
		local p = positions[(k * 29 + f * 2) % 97]
		rectangle("fill", p[1], p[2], 20, 12)
	end
	setColor(255, 255, 0)
	for k = 0, LINES - 1 do
		local p = positions[(k * 31 + f) % 97]
		line(p[1], p[2], p[1] + 40 + k * 4, p[2] + 30 - k * 6)
	end
	setColor(255, 255, 255)
	for j = 1, #TEXT do
		printText(TEXT[j], 8, 20 + 26 * (j - 1))
	end
	present()
end

local clock = os.clock

local function timeFrames(first, count)
	local start = clock()
	for f = first, first + count - 1 do
		drawFrame(f)
	end
	return clock() - start
end

-- Frames per repetition: doubled until a repetition lasts long enough, which
-- also fills the cache of turned copies.
local function calibrate()
	return rounds.calibrate(function(count) return timeFrames(0, count) end, REPETITION_SECONDS)
end

function kivo.run()
	local count = calibrate()
	local costs = {}
	for r = 1, repetitions do
		table.insert(costs, timeFrames(count * r, count) / count * 1e6)
	end
	print(string.format("frame\t%.3f", rounds.median(costs)))
	print(string.format("memory\t%d", rounds.peakResidentKiB()))
end
