-- The Lua side of kivo_bench: the cost of one call through kivo.graphics for
-- each drawing workload, timed with os.clock. Run by kivo_bench --kivo, which
-- reads the lines "workload<TAB>name<TAB>microseconds" and "memory<TAB>KiB":
--   LUA_PATH="bench/lua/?.lua;;" kivo bench/game [repetitions]
--
-- Each repetition runs a workload's calls for at least 20 ms, and the same
-- loop doing everything but the call (reading the position and arguments);
-- the difference divided by the number of calls is the cost of one call.
-- The median over the repetitions is printed. Sprites, sheet cells and draw
-- positions are those of kivo_bench's native references.

local rounds = require("rounds")

local G = kivo.graphics

local REPETITION_SECONDS = 0.02
local repetitions = tonumber(arg and arg[2]) or 9

-- The draw positions of kivo_bench, in the same order: scattered over the
-- screen, a few partly off its edges.
local positions = {}
for i = 0, 96 do
	local n = (i * 2654435761) % 4294967296
	positions[i] = {math.floor(n / 256) % 312 - 8, math.floor(n / 1048576) % 232 - 8}
end

local function cutOutAlpha(x, y, size)
	local r = math.sqrt((x - (size - 1) / 2) ^ 2 + (y - (size - 1) / 2) ^ 2)
	local inner, outer = size / 2 - 3, size / 2 - 1
	if r <= inner then
		return 255
	elseif r >= outer then
		return 0
	end
	return math.floor(255 * (outer - r) / (outer - inner))
end

local function gradient(x, y)
	return (x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256
end

-- The 32x32 sprite, alpha 128 everywhere.
local spriteData = kivo.image.newImageData(32, 32)
spriteData:mapPixel(function(x, y)
	local r, g, b = gradient(x, y)
	return r, g, b, 128
end)
local sprite = G.newImage(spriteData)

-- A 128x128 sheet of 64 cut-out cells of 16x16, and a quad for each.
local sheetData = kivo.image.newImageData(128, 128)
sheetData:mapPixel(function(x, y)
	local r, g, b = gradient(x, y)
	return r, g, b, cutOutAlpha(x % 16, y % 16, 16)
end)
local sheet = G.newImage(sheetData)
local cells = {}
for k = 0, 63 do
	cells[k] = G.newQuad((k % 8) * 16, math.floor(k / 8) * 16, 16, 16, 128, 128)
end

local radians = {}
for degree = 0, 359 do
	radians[degree] = math.rad(degree)
end

-- The texts of kivo_bench's text workloads. The first print and printf
-- install the default font and leave the native functions in their place.
local TEXT_LINE = "Score 004250   Lives 3   Stage 12   0:42"
local TEXT_PARAGRAPH = "The ferry left the harbour at dawn, its deck crowded with crates of apples, "
	.. "two goats and one sleepy guard. Far ahead the island rose out of the mist, green and silent, waiting for "
	.. "travellers to come."
G.print("", 0, 0)
G.printf("", 0, 0, 300)

local draw, drawq = G.draw, G.drawq
local printText, printfText = G.print, G.printf
local rectangle, line, circle = G.rectangle, G.line, G.circle
local clear, present = G.clear, G.present

-- Each workload: its name, one call, and the same without the call.
local workloads = {
	{"sprite", function(i)
		local p = positions[i % 97]
		draw(sprite, p[1], p[2])
	end, function(i)
		local p = positions[i % 97]
		return sprite, p[1], p[2]
	end},
	{"rotated", function(i)
		local p = positions[i % 97]
		draw(sprite, p[1], p[2], radians[i % 360])
	end, function(i)
		local p = positions[i % 97]
		return sprite, p[1], p[2], radians[i % 360]
	end},
	{"scaled", function(i)
		local p = positions[i % 97]
		draw(sprite, p[1], p[2], 0, 2)
	end, function(i)
		local p = positions[i % 97]
		return sprite, p[1], p[2], 0, 2
	end},
	{"cell", function(i)
		local p = positions[i % 97]
		drawq(sheet, cells[i % 64], p[1], p[2])
	end, function(i)
		local p = positions[i % 97]
		return sheet, cells[i % 64], p[1], p[2]
	end},
	{"rectangle", function(i)
		local p = positions[i % 97]
		rectangle("fill", p[1], p[2], 15, 15)
	end, function(i)
		local p = positions[i % 97]
		return "fill", p[1], p[2], 15, 15
	end},
	{"line", function(i)
		local p = positions[i % 97]
		line(p[1], p[2], p[1] + 39, p[2] + 19)
	end, function(i)
		local p = positions[i % 97]
		return p[1], p[2], p[1] + 39, p[2] + 19
	end},
	{"circle", function(i)
		local p = positions[i % 97]
		circle("fill", p[1] + 8, p[2] + 8, 8, 16)
	end, function(i)
		local p = positions[i % 97]
		return "fill", p[1] + 8, p[2] + 8, 8, 16
	end},
	{"print", function(i)
		local p = positions[i % 97]
		printText(TEXT_LINE, p[1], p[2])
	end, function(i)
		local p = positions[i % 97]
		return TEXT_LINE, p[1], p[2]
	end},
	{"printf", function(i)
		local p = positions[i % 97]
		printfText(TEXT_PARAGRAPH, p[1], p[2], 300)
	end, function(i)
		local p = positions[i % 97]
		return TEXT_PARAGRAPH, p[1], p[2], 300
	end},
	{"frame", function()
		clear()
		present()
	end, function()
	end},
}

local clock = os.clock

local function timeLoop(op, first, count)
	local start = clock()
	for i = first, first + count - 1 do
		op(i)
	end
	return clock() - start
end

-- Calls per repetition: doubled until a repetition lasts long enough, which
-- also fills the transform cache for the turned and scaled draws.
local function calibrate(op)
	return rounds.calibrate(function(count) return timeLoop(op, 0, count) end, REPETITION_SECONDS)
end

function kivo.run()
	G.setColor(255, 255, 255)
	for _, workload in ipairs(workloads) do
		local name, op, bare = workload[1], workload[2], workload[3]
		local count = calibrate(op)
		local costs = {}
		for r = 1, repetitions do
			local first = count * r
			local withCall = timeLoop(op, first, count)
			local without = timeLoop(bare, first, count)
			table.insert(costs, (withCall - without) / count * 1e6)
		end
		print(string.format("workload\t%s\t%.4f", name, rounds.median(costs)))
	end
	print(string.format("memory\t%d", rounds.peakResidentKiB()))
end
