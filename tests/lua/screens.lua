-- Whole-screen comparisons for the drawing tests: pictures of the screen
-- (or of a canvas) compared pixel for pixel, and the pixels a drawing call
-- wrote checked against the shape it should cover.

local screens = {}

-- The number of pixels in which two pictures of one size differ, and the
-- first of them as "x,y".
function screens.differences(a, b)
	local count, first = 0, nil
	for y = 0, a:getHeight() - 1 do
		for x = 0, a:getWidth() - 1 do
			local r1, g1, b1 = a:getPixel(x, y)
			local r2, g2, b2 = b:getPixel(x, y)
			if r1 ~= r2 or g1 ~= g2 or b1 ~= b2 then
				count = count + 1
				first = first or (x .. "," .. y)
			end
		end
	end
	return count, first
end

-- Whether the screen pixel differs from the background colour, which must
-- be one the screen keeps exactly.
local function lit(shot, x, y)
	local r, g, b = shot:getPixel(x, y)
	local br, bg, bb = kivo.graphics.getBackgroundColor()
	return r ~= br or g ~= bg or b ~= bb
end
screens.lit = lit

-- Checks the screen against a shape: inside(px, py) gives the signed
-- distance in screen pixels from the pixel centre (px, py) to the shape's
-- edge, positive inside. Pixels farther than margin from the edge must be
-- lit inside and unlit outside. Returns the number of pixels that are not,
-- and how many pixels inside were checked.
function screens.coverage(inside, margin)
	local shot = kivo.graphics.newScreenshot()
	local wrong, checked = 0, 0
	for y = 0, shot:getHeight() - 1 do
		for x = 0, shot:getWidth() - 1 do
			local d = inside(x + 0.5, y + 0.5)
			if d > margin then
				checked = checked + 1
				if not lit(shot, x, y) then
					wrong = wrong + 1
				end
			elseif d < -margin and lit(shot, x, y) then
				wrong = wrong + 1
			end
		end
	end
	return wrong, checked
end

-- The signed distance function of the rectangle (x, y, w, h) seen through
-- a map from screen to the rectangle's own coordinates (toLocal) that
-- stretches lengths by scale.
function screens.rectangleDistance(x, y, w, h, toLocal, scale)
	return function(px, py)
		local lx, ly = toLocal(px, py)
		local d = math.min(lx - x, x + w - lx, ly - y, y + h - ly)
		return d * scale
	end
end

-- The bounding box of the lit pixels: left, top, right, bottom, or nil.
function screens.litBox()
	local shot = kivo.graphics.newScreenshot()
	local l, t, r, b
	for y = 0, shot:getHeight() - 1 do
		for x = 0, shot:getWidth() - 1 do
			if lit(shot, x, y) then
				l, t = math.min(l or x, x), math.min(t or y, y)
				r, b = math.max(r or x, x), math.max(b or y, y)
			end
		end
	end
	return l, t, r, b
end

return screens
