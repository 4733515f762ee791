-- Integer arguments of image data, colours, polygons and glyphs beyond what
-- their C types hold: the same results and messages whatever the size of
-- Lua's own integer type. Colour components keep their low 8 bits and
-- character codes and polygon coordinates their low 16, from any finite
-- number; pixel positions outside the image data are errors that name the
-- position as given.

local G = kivo.graphics

-- The values beyond a 32-bit integer, each with the name it is printed by
-- (NaN prints differently from one C library to the next).
local huge = {
	{"2^40", 2 ^ 40},
	{"-2^31-1", -2 ^ 31 - 1},
	{"2^31", 2 ^ 31},
	{"0/0", 0 / 0},
	{"math.huge", math.huge},
	{"-math.huge", -math.huge},
}

-- Finite values far beyond 32 bits whose low bits are known, with their
-- names.
local farWrapping = {
	{"2^40+7", 2 ^ 40 + 7},
	{"-2^31-1", -2 ^ 31 - 1},
	{"2^31+200", 2 ^ 31 + 200},
	{"-2^53-2", -2 ^ 53 - 2},
	{"1e300", 1e300},
}

local fixtures = require("fixtures")
local outcome = fixtures.outcome
local each = fixtures.printOutcomes

local function run(cases, values)
	for _, case in ipairs(cases) do
		each(values, case[1], case[2])
	end
end

-- The screen pixel at (x, y), as "r,g,b".
local function screenPixel(x, y)
	local r, g, b = G.newScreenshot():getPixel(x, y)
	return r .. "," .. g .. "," .. b
end

-- The number of screen pixels that are not black.
local function litPixels()
	local shot, lit = G.newScreenshot(), 0
	for y = 0, shot:getHeight() - 1 do
		for x = 0, shot:getWidth() - 1 do
			local r, g, b = shot:getPixel(x, y)
			if r + g + b > 0 then
				lit = lit + 1
			end
		end
	end
	return lit
end

function kivo.run()
	local d = kivo.image.newImageData(2, 2)

	print("-- image data: components keep their low 8 bits")
	local components = {
		{"setPixel(0, 0, v, 0, 0, 0)", function(v) d:setPixel(0, 0, v, 0, 0, 0) return d:getPixel(0, 0) end},
		{"setPixel(0, 0, 0, v, 0, 0)", function(v) d:setPixel(0, 0, 0, v, 0, 0) return d:getPixel(0, 0) end},
		{"setPixel(0, 0, 0, 0, v, 0)", function(v) d:setPixel(0, 0, 0, 0, v, 0) return d:getPixel(0, 0) end},
		{"setPixel(0, 0, 0, 0, 0, v)", function(v) d:setPixel(0, 0, 0, 0, 0, v) return d:getPixel(0, 0) end},
		{"mapPixel results v, 1, 2, 3", function(v) d:mapPixel(function() return v, 1, 2, 3 end) return d:getPixel(1, 1) end},
		{"mapPixel results 1, 2, 3, v", function(v) d:mapPixel(function() return 1, 2, 3, v end) return d:getPixel(1, 1) end},
	}
	run(components, farWrapping)
	run(components, huge)

	print("-- image data: positions outside are errors, as given")
	local positions = {
		{"getPixel(v, 0)", function(v) return d:getPixel(v, 0) end},
		{"getPixel(0, v)", function(v) return d:getPixel(0, v) end},
		{"setPixel(v, 1, 1, 1, 1, 1)", function(v) return d:setPixel(v, 1, 1, 1, 1, 1) end},
		{"setPixel(1, v, 1, 1, 1, 1)", function(v) return d:setPixel(1, v, 1, 1, 1, 1) end},
	}
	run(positions, huge)
	local near = {
		{"-1", -1}, {"-0.9", -0.9}, {"1.9", 1.9}, {"2", 2}, {"2.5", 2.5}, {"-2^31", -2 ^ 31}, {"2^31-1", 2 ^ 31 - 1},
	}
	run({positions[1], positions[2]}, near)

	print("-- colours keep their low 8 bits")
	local colours = {
		{"setColor(v, 0, 0)", function(v) G.setColor(v, 0, 0) end},
		{"setColor(0, v, 0)", function(v) G.setColor(0, v, 0) end},
		{"setColor(0, 0, v)", function(v) G.setColor(0, 0, v) end},
		{"setColor(255, 255, 255, v)", function(v) G.setColor(255, 255, 255, v) end},
		{"setColor({v, 0, 0})", function(v) G.setColor({v, 0, 0}) end},
		{"setColor({255, 255, 255, v})", function(v) G.setColor({255, 255, 255, v}) end},
	}
	local drawn = {}
	for i, case in ipairs(colours) do
		-- A point in the colour on black, read back from the screen; the
		-- values wrap to 0 or 255, which the screen keeps exactly.
		drawn[i] = {case[1], function(v)
			G.setBackgroundColor(0, 0, 0)
			G.clear()
			case[2](v)
			G.point(1, 1)
			return screenPixel(1, 1)
		end}
	end
	local extremes = {
		{"2^40", 2 ^ 40}, {"2^40-1", 2 ^ 40 - 1}, {"-2^31-1", -2 ^ 31 - 1}, {"2^31", 2 ^ 31},
		{"2^31+255", 2 ^ 31 + 255}, {"1e300", 1e300}, {"-2^53-1", -2 ^ 53 - 1},
	}
	run(drawn, extremes)
	local backgrounds = {
		{"setBackgroundColor(v, 0, 0)", function(v) G.setBackgroundColor(v, 0, 0) G.clear() return screenPixel(0, 0) end},
		{"setBackgroundColor({0, 0, v})", function(v) G.setBackgroundColor({0, 0, v}) G.clear() return screenPixel(0, 0) end},
	}
	run(backgrounds, extremes)
	run(colours, huge)
	run(backgrounds, huge)

	print("-- polygon coordinates keep their low 16 bits; NaN and infinities are 0")
	G.setColor(255, 255, 255)
	local shapes = {
		{"the triangle (0, 0) (10, 0) (0, 10)", {0, 0, 10, 0, 0, 10}},
		{"shifted by 2^40", {2 ^ 40, 2 ^ 40, 2 ^ 40 + 10, 2 ^ 40, 2 ^ 40, 2 ^ 40 + 10}},
		{"shifted by -2^32", {-2 ^ 32, -2 ^ 32, -2 ^ 32 + 10, -2 ^ 32, -2 ^ 32, -2 ^ 32 + 10}},
		{"shifted by 2^53", {2 ^ 53, 2 ^ 53, 2 ^ 53 + 10, 2 ^ 53, 2 ^ 53, 2 ^ 53 + 10}},
		{"corner at 0/0, 0/0", {0 / 0, 0 / 0, 10, 0, 0, 10}},
		{"corner at math.huge, -math.huge", {math.huge, -math.huge, 10, 0, 0, 10}},
		{"corner at 2^31+30, 0", {2 ^ 31 + 30, 0, 10, 0, 0, 10}},
		{"the triangle (30, 0) (10, 0) (0, 10)", {30, 0, 10, 0, 0, 10}},
	}
	for _, shape in ipairs(shapes) do
		G.setBackgroundColor(0, 0, 0)
		G.clear()
		local table_form = outcome(function() G.polygon("fill", shape[2]) return litPixels() end)
		G.clear()
		local series_form = outcome(function() G.polygon("fill", unpack(shape[2])) return litPixels() end)
		print("polygon " .. shape[1] .. ": table " .. table_form .. ", series " .. series_form)
	end

	print("-- glyph codes keep their low 16 bits")
	local S = {255, 0, 255, 255}
	local font = kivo.image.newImageData(3, 1)
	font:setPixel(0, 0, unpack(S))
	font:setPixel(1, 0, 10, 20, 30, 255)
	font:setPixel(2, 0, unpack(S))
	local r = kivo.font.newRasterizer(font, "a")
	local codes = {
		{"97", 97}, {"2^40+97", 2 ^ 40 + 97}, {"2^31+97", 2 ^ 31 + 97}, {"-2^31+97", -2 ^ 31 + 97},
		{"-65536*3+96.5", -65536 * 3 + 96.5}, {"-65536*3+97.5", -65536 * 3 + 97.5}, {"1e300", 1e300},
	}
	local glyphs = {
		{"newGlyphData(r, v):getSize()", function(v) return kivo.font.newGlyphData(r, v):getSize() end},
	}
	run(glyphs, codes)
	run(glyphs, huge)

	kivo.event.push("q")
end
