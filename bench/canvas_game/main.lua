-- What canvases and the transform cost, timed with os.clock in one run:
--   LUA_PATH="bench/lua/?.lua;;" kivo bench/canvas_game time [repetitions]
-- prints the median cost of each case over the repetitions and their
-- ratios:
--   tile map: a full-screen map of 300 16x16 tiles (20 x 15) drawn tile by
--     tile with drawq from a tile sheet, against the same map drawn once
--     into a canvas and that canvas drawn each frame (drawing only, no
--     clear or present);
--   frame: kivo_frame_bench's whole frame (clear; 200 half-transparent 32x32
--     sprites, 30 of them turning; 40 filled rectangles; 10 lines; 8 lines
--     of text; present) as it is, with an identity transform pushed around
--     it, and drawn through translate(3, 2).
-- The cases take turns within each repetition, so a machine that slows
-- down slows them all.
--
--   kivo bench/canvas_game tiles|canvas|empty|frame|pushed|translated
-- runs the ordinary main loop drawing, each frame, the map tile by tile, the
-- canvas, nothing, or the frame's scene as it is, with an identity
-- transform pushed or translated, for bench/canvas_instructions.sh to count
-- a frame's instructions (on this machine, and on the handheld's processor
-- under the emulator).

local G = kivo.graphics
local mode = arg and arg[2] or "time"

local TILE, COLUMNS, ROWS = 16, 20, 15

-- A sheet of 4 x 4 opaque tiles, each its own colour with a darker border
-- and a pattern, and the map: which tile goes where.
local sheetData = kivo.image.newImageData(4 * TILE, 4 * TILE)
sheetData:mapPixel(function(x, y)
	local t = math.floor(y / TILE) * 4 + math.floor(x / TILE)
	local tx, ty = x % TILE, y % TILE
	local edge = tx == 0 or ty == 0 or tx == TILE - 1 or ty == TILE - 1
	local shade = edge and 0.5 or ((tx + ty + t) % 5 == 0 and 0.8 or 1)
	return math.floor((t * 53 % 256) * shade), math.floor((t * 97 % 256) * shade), math.floor((t * 31 % 256) * shade), 255
end)
local sheet = G.newImage(sheetData)
local quads = {}
for t = 0, 15 do
	quads[t] = G.newQuad((t % 4) * TILE, math.floor(t / 4) * TILE, TILE, TILE, 4 * TILE, 4 * TILE)
end
local map = {}
for row = 0, ROWS - 1 do
	for column = 0, COLUMNS - 1 do
		map[row * COLUMNS + column] = (row * 7 + column * 3 + row * column) % 16
	end
end

local drawq = G.drawq
local function drawTiles()
	for row = 0, ROWS - 1 do
		for column = 0, COLUMNS - 1 do
			drawq(sheet, quads[map[row * COLUMNS + column]], column * TILE, row * TILE)
		end
	end
end

local mapCanvas = G.newCanvas(COLUMNS * TILE, ROWS * TILE)
G.setCanvas(mapCanvas)
drawTiles()
G.setCanvas()

local draw = G.draw
local function drawCanvas()
	draw(mapCanvas, 0, 0)
end


-- kivo_frame_bench's frame, as bench/frame_game draws it.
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
G.print("", 0, 0)

local printText, rectangle, line = G.print, G.rectangle, G.line
local setColor, clear, present = G.setColor, G.clear, G.present

local function drawScene(f)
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
end

local push, pop, translate = G.push, G.pop, G.translate
local function drawPushed(f)
	push()
	drawScene(f)
	pop()
end
local function drawTranslated(f)
	push()
	translate(3, 2)
	drawScene(f)
	pop()
end

local function framed(scene)
	return function(f)
		clear()
		scene(f)
		present()
	end
end

if mode ~= "time" then
	local scenes = {
		tiles = drawTiles,
		canvas = drawCanvas,
		empty = function() end,
		frame = drawScene,
		pushed = drawPushed,
		translated = drawTranslated,
	}
	local scene = scenes[mode]
	if not scene then
		error("unknown mode " .. tostring(mode))
	end
	local f = 0
	function kivo.draw()
		scene(f)
		f = f + 1
	end
	return
end

local rounds = require("rounds")
local REPETITION_SECONDS = 0.02
local repetitions = tonumber(arg[3]) or 9

local cases = {
	{"tiles", drawTiles},
	{"canvas", drawCanvas},
	{"frame", framed(drawScene)},
	{"frame, identity pushed", framed(drawPushed)},
	{"frame, translated", framed(drawTranslated)},
}

local clock = os.clock
local function timeOf(case, first, count)
	local start = clock()
	for f = first, first + count - 1 do
		case(f)
	end
	return clock() - start
end

function kivo.run()
	local counts, costs = {}, {}
	for i, case in ipairs(cases) do
		counts[i] = rounds.calibrate(function(count) return timeOf(case[2], 0, count) end, REPETITION_SECONDS)
		costs[i] = {}
	end
	for r = 1, repetitions do
		for i, case in ipairs(cases) do
			table.insert(costs[i], timeOf(case[2], counts[i] * r, counts[i]) / counts[i] * 1e6)
		end
	end
	local median = {}
	for i, case in ipairs(cases) do
		median[case[1]] = rounds.median(costs[i])
		print(string.format("%-24s %9.1f us", case[1], median[case[1]]))
	end
	print(string.format("tile map tile by tile / canvas: %.1f", median.tiles / median.canvas))
	print(string.format("frame, identity pushed / frame: %.3f", median["frame, identity pushed"] / median.frame))
	print(string.format("frame, translated / frame: %.3f", median["frame, translated"] / median.frame))
end
