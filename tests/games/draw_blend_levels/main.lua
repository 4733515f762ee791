-- Half-transparent, opaque and clear pixels of many colours and alphas drawn
-- over a background of many levels, whole, through a quad, and cut by the
-- screen's edges, read back from a screenshot and checked against SDL's
-- generic per-pixel-alpha arithmetic: each channel widened to 8 bits by
-- shifting, d + ((s - d) * a + 255) / 256 rounded down, cut back to 5 or
-- 6 bits; alpha 0 leaves the screen alone.

local G = kivo.graphics

local function spriteColour(x, y)
	return x % 256, (x * 7 + y) % 256, (255 - x) % 256
end

-- Alphas: clear and opaque stretches as well as every level between.
local function spriteAlpha(x, y)
	local band = y % 4
	if band == 0 then
		return (x + y * 3) % 256
	elseif band == 1 then
		return x % 9 < 5 and 255 or 0
	elseif band == 2 then
		return x % 6 == 0 and 0 or 255
	end
	return (x * 5 + y) % 3 == 0 and 0 or (x * 13 + y * 7) % 256
end

-- The background's 5- and 6-bit levels at screen column x, row y.
local function background(x, y)
	return (x + y) % 32, (x * 3 + y) % 64, (31 - x + y * 5) % 32
end

local function widen5(v) return v * 8 + math.floor(v / 4) end
local function widen6(v) return v * 4 + math.floor(v / 16) end

local function blendLevel(d, bits, s, a)
	local loss = 8 - bits
	local wide = d * 2 ^ loss
	local out = wide + math.floor(((s - wide) * a + 255) / 256)
	return math.floor(out / 2 ^ loss)
end

local W, H = 200, 64
local data = kivo.image.newImageData(W, H)
data:mapPixel(function(x, y)
	local r, g, b = spriteColour(x, y)
	return r, g, b, spriteAlpha(x, y)
end)
local image = G.newImage(data)

local function paintBackground()
	for y = 0, 239 do
		for x = 0, 319 do
			local r, g, b = background(x, y)
			G.setColor(r * 8, g * 4, b * 8, 255)
			G.point(x, y)
		end
	end
end

-- What SDL gives at screen (x, y) with the sprite's pixel (u, v) on top,
-- as the screenshot widens it.
local function expected(x, y, u, v)
	local R, G6, B = background(x, y)
	local a = spriteAlpha(u, v)
	if a > 0 then
		local r, g, b = spriteColour(u, v)
		R, G6, B = blendLevel(R, 5, r, a), blendLevel(G6, 6, g, a), blendLevel(B, 5, b, a)
	end
	return widen5(R), widen6(G6), widen5(B)
end

-- Draws with draw(), then checks every screen pixel: inside the placed
-- rectangle (sx, sy, w, h of the sprite at screen x0, y0) against the blend,
-- outside it against the untouched background.
local function check(label, draw, x0, y0, sx, sy, w, h)
	paintBackground()
	draw()
	local shot = G.newScreenshot()
	local wrong, first = 0, nil
	for y = 0, 239 do
		for x = 0, 319 do
			local u, v = x - x0 + sx, y - y0 + sy
			local er, eg, eb
			if x >= x0 and x < x0 + w and y >= y0 and y < y0 + h then
				er, eg, eb = expected(x, y, u, v)
			else
				local R, G6, B = background(x, y)
				er, eg, eb = widen5(R), widen6(G6), widen5(B)
			end
			local r, g, b = shot:getPixel(x, y)
			if r ~= er or g ~= eg or b ~= eb then
				wrong = wrong + 1
				first = first or string.format("(%d, %d): %d,%d,%d, SDL %d,%d,%d", x, y, r, g, b, er, eg, eb)
			end
		end
	end
	print(label .. ": " .. wrong .. " pixels differ" .. (first and (", first at " .. first) or ""))
end

function kivo.run()
	check("whole", function() G.draw(image, 60, 90) end, 60, 90, 0, 0, W, H)
	-- Cut by the left and top edges, and by the right and bottom ones.
	check("top left edge", function() G.draw(image, -37, -21) end, 0, 0, 37, 21, W - 37, H - 21)
	check("bottom right edge", function() G.draw(image, 250, 200) end, 250, 200, 0, 0, 70, 40)
	local quad = G.newQuad(23, 5, 101, 50, W, H)
	check("quad", function() G.drawq(image, quad, 150, 20) end, 150, 20, 23, 5, 101, 50)
end
