-- Turned, scaled and mirrored draws: the origin point stays at the
-- position, a positive angle turns clockwise on screen, sy defaults to sx,
-- and a negative scale mirrors.

local G = kivo.graphics

local fixtures = require("fixtures")
local image, names = fixtures.sixColourImage()

-- The image pixels seen on the screen: for each letter its pixels'
-- bounding box, in letter order.
local function seen()
	local boxes = {}
	fixtures.eachNamedPixel(names, function(name, x, y)
		local box = boxes[name] or {x, y, x, y}
		box[1], box[2] = math.min(box[1], x), math.min(box[2], y)
		box[3], box[4] = math.max(box[3], x), math.max(box[4], y)
		boxes[name] = box
	end)
	local out = {}
	for _, name in ipairs({"A", "B", "C", "D", "E", "F"}) do
		local b = boxes[name]
		if b then
			local at = b[1] .. "," .. b[2]
			if b[3] ~= b[1] or b[4] ~= b[2] then
				at = at .. "-" .. b[3] .. "," .. b[4]
			end
			table.insert(out, name .. "@" .. at)
		end
	end
	return #out > 0 and table.concat(out, " ") or "nothing"
end

-- A 16x16 image, dark blue but for a white 2x2 marker whose centre is the
-- point (6, 10) of the image: where the marker's centroid lands on the
-- screen shows where that point went.
local markerData = kivo.image.newImageData(16, 16)
markerData:mapPixel(function(x, y)
	if (x == 5 or x == 6) and (y == 9 or y == 10) then
		return 255, 255, 255, 255
	end
	return 0, 0, 128, 255
end)
local marked = G.newImage(markerData)

-- The marker is searched for near where it belongs: a marker further away
-- counts as lost.
local function markerCentroid(ix, iy)
	local shot = G.newScreenshot()
	local sx, sy, n = 0, 0, 0
	for y = math.floor(iy) - 10, math.floor(iy) + 10 do
		for x = math.floor(ix) - 10, math.floor(ix) + 10 do
			local r, g, b = shot:getPixel(x, y)
			if r == 255 and g == 255 and b == 255 then
				sx, sy, n = sx + x + 0.5, sy + y + 0.5, n + 1
			end
		end
	end
	if n == 0 then
		return nil
	end
	return sx / n, sy / n
end

function kivo.run()
	local quarter = math.pi / 2
	local cases = {
		{"quarter turn about the top left corner", {50, 50, quarter}},
		{"three quarters about the top left corner", {50, 50, 3 * quarter}},
		{"minus a quarter about the top left corner", {50, 50, -quarter}},
		{"untransformed about the centre", {50, 50, 0, 1, 1, 1.5, 1}},
		{"half turn about the centre", {50, 50, math.pi, 1, 1, 1.5, 1}},
		{"scale 2, sy from sx", {10, 10, 0, 2}},
		{"scale 2 and 3 about (1.5, 1)", {100, 100, 0, 2, 3, 1.5, 1}},
		{"scale 0.5", {10, 10, 0, 0.5}},
		{"mirrored across x", {30, 30, 0, -1, 1}},
		{"mirrored across y about (0, 2)", {30, 30, 0, 1, -1, 0, 2}},
		{"mirrored both ways about the centre", {30, 30, 0, -1, -1, 1.5, 1}},
		{"quarter turn, mirrored across x", {50, 50, quarter, -1, 1}},
		{"quarter turn, scale 2, about (3, 0)", {50, 50, quarter, 2, 2, 3, 0}},
		{"full turn", {200, 100, 2 * math.pi}},
	}
	for _, case in ipairs(cases) do
		G.clear()
		G.draw(image, unpack(case[2]))
		print(case[1] .. ": " .. seen())
	end

	-- Every point goes where turning about the origin and scaling from it
	-- takes it (clockwise on screen), within one pixel, for origins inside
	-- and outside the image, at every angle and scale.
	local origins = {{8, 8}, {6, 10}, {0, 0}, {16, 5}, {-4, 20}}
	local worst, draws = 0, 0
	for _, o in ipairs(origins) do
		for step = 0, 23 do
			for _, scale in ipairs({1, 2, 3}) do
				local x, y, angle = 160.3, 120.6, step * math.pi / 12
				G.clear()
				G.draw(marked, x, y, angle, scale, scale, o[1], o[2])
				local dx, dy = (6 - o[1]) * scale, (10 - o[2]) * scale
				local ix = x + dx * math.cos(angle) - dy * math.sin(angle)
				local iy = y + dx * math.sin(angle) + dy * math.cos(angle)
				local cx, cy = markerCentroid(ix, iy)
				if cx == nil then
					print("marker lost at step " .. step .. ", scale " .. scale .. ", origin " .. o[1] .. "," .. o[2])
				else
					worst = math.max(worst, math.abs(cx - ix), math.abs(cy - iy))
				end
				draws = draws + 1
			end
		end
	end
	print(draws .. " draws at 24 angles and 3 scales, every point within one pixel: " .. tostring(worst <= 1))
end
