-- Pictures, screen readers and outcome printers shared by the test games.
-- The harness puts this folder on Lua's search path, so a test game can
-- require("fixtures").

local fixtures = {}

-- A 3x2 image of six opaque colours that the 16-bit screen keeps exactly,
-- and a table naming each colour, as "r,g,b", by its letter:
--   A B C      red    green  blue
--   D E F      yellow cyan   magenta
function fixtures.sixColourImage()
	local colours = {
		A = {255, 0, 0}, B = {0, 255, 0}, C = {0, 0, 255},
		D = {255, 255, 0}, E = {0, 255, 255}, F = {255, 0, 255},
	}
	local layout = {{"A", "B", "C"}, {"D", "E", "F"}}
	local names = {}
	local data = kivo.image.newImageData(3, 2)
	for y, line in ipairs(layout) do
		for x, name in ipairs(line) do
			local c = colours[name]
			data:setPixel(x - 1, y - 1, c[1], c[2], c[3], 255)
			names[table.concat(c, ",")] = name
		end
	end
	return kivo.graphics.newImage(data), names
end

-- Calls visit(name, x, y) for every pixel of the screen whose colour names
-- knows, in reading order.
function fixtures.eachNamedPixel(names, visit)
	local shot = kivo.graphics.newScreenshot()
	for y = 0, shot:getHeight() - 1 do
		for x = 0, shot:getWidth() - 1 do
			local r, g, b = shot:getPixel(x, y)
			local name = names[r .. "," .. g .. "," .. b]
			if name then
				visit(name, x, y)
			end
		end
	end
end

-- Image data height pixels high made of runs of columns: each run is
-- {colour, count}, a colour being {r, g, b, a}.
function fixtures.columnImage(columns, height)
	local width = 0
	for _, c in ipairs(columns) do
		width = width + c[2]
	end
	local image = kivo.image.newImageData(width, height)
	local x = 0
	for _, c in ipairs(columns) do
		for _ = 1, c[2] do
			for y = 0, height - 1 do
				image:setPixel(x, y, unpack(c[1]))
			end
			x = x + 1
		end
	end
	return image
end

-- What f returned, as "-> results", or "error message" with the error's
-- position taken off.
function fixtures.outcome(f, ...)
	local results = {pcall(f, ...)}
	local parts = {}
	for i = 2, table.maxn(results) do
		parts[#parts + 1] = tostring(results[i])
	end
	local text = table.concat(parts, " ")
	if not results[1] then
		return "error " .. text:gsub("^[^:]*:%d+: ", "")
	end
	return "-> " .. text
end

-- Calls f(v) for each {name, v} of values and prints each distinct outcome
-- once, after label and the names of the values that gave it.
function fixtures.printOutcomes(values, label, f)
	local outcomes, names = {}, {}
	for _, v in ipairs(values) do
		local text = fixtures.outcome(f, v[2])
		if not names[text] then
			outcomes[#outcomes + 1] = text
			names[text] = {}
		end
		table.insert(names[text], v[1])
	end
	for _, text in ipairs(outcomes) do
		print(label .. " [" .. table.concat(names[text], " ") .. "]: " .. text)
	end
end

-- Returns a try(label, f, ...) that calls f(...) under pcall and prints one
-- line: label, sep, then shown(...) of what f returned, or "error " and the
-- error as raised, its position kept.
local function newTry(sep, shown)
	local function report(label, ok, ...)
		if ok then
			print(label .. sep .. shown(...))
		else
			print(label .. sep .. "error " .. tostring((...)))
		end
	end
	return function(label, f, ...)
		report(label, pcall(f, ...))
	end
end

-- The values through tostring, joined by spaces, up to the last that is not nil.
local function joined(...)
	local values, parts = {...}, {}
	for i = 1, table.maxn(values) do
		parts[#parts + 1] = tostring(values[i])
	end
	return table.concat(parts, " ")
end

-- Every value, strings quoted, as "[v1, v2]".
local function listed(...)
	local parts = {}
	for i = 1, select("#", ...) do
		local v = select(i, ...)
		parts[#parts + 1] = type(v) == "string" and string.format("%q", v) or tostring(v)
	end
	return "[" .. table.concat(parts, ", ") .. "]"
end

-- Prints "label: ok", or "label: error " and the error, for f(...).
fixtures.try = newTry(": ", function() return "ok" end)
-- Prints "label: " and what f(...) returned, joined, or "label: error " and the error.
fixtures.tryValues = newTry(": ", joined)
-- Prints "label -> " and what f(...) returned, listed, or "label -> error " and the error.
fixtures.tryListed = newTry(" -> ", listed)

-- The engine's own scripts, whose line numbers would tie a test's output to
-- their layout.
local engineScripts = {["boot.lua"] = true, ["graphics.lua"] = true, ["audio.lua"] = true}

-- Prints label and "ok", or label and the error less any engine script position, tab-separated.
function fixtures.tryTabbed(label, f, ...)
	local ok, err = pcall(f, ...)
	if ok then
		print(label, "ok")
		return
	end
	local message = tostring(err)
	local chunk, rest = message:match('^%[string "([^"]*)"%]:%d+: (.*)$')
	print(label, engineScripts[chunk] and rest or message)
end

return fixtures
