-- What the shapes put on the screen, read back with screenshots: both
-- corners of a rectangle are included, circles reach their radius, lines
-- include both end points, and colours pass through the 16-bit screen.

local G = kivo.graphics

-- The pixels that differ from black: their bounding box, their number and
-- the colour of the first one.
local function drawn()
	local shot = G.newScreenshot()
	local x1, y1, x2, y2, n, colour = math.huge, math.huge, -1, -1, 0, nil
	for y = 0, shot:getHeight() - 1 do
		for x = 0, shot:getWidth() - 1 do
			local r, g, b = shot:getPixel(x, y)
			if r + g + b > 0 then
				x1, y1, x2, y2 = math.min(x1, x), math.min(y1, y), math.max(x2, x), math.max(y2, y)
				n = n + 1
				colour = colour or (r .. "," .. g .. "," .. b)
			end
		end
	end
	if n == 0 then
		return "nothing", shot
	end
	return string.format("(%d, %d)-(%d, %d), %d pixels, %s", x1, y1, x2, y2, n, colour), shot
end

local function show(label, f)
	G.clear()
	G.setColor(255, 255, 255)
	f()
	local text, shot = drawn()
	print(label .. ": " .. text)
	return shot
end

function kivo.run()
	show("rectangle('fill', 10, 10, 0, 0)", function() G.rectangle("fill", 10, 10, 0, 0) end)
	show("rectangle('fill', 2, 3, 4, 2)", function() G.rectangle("fill", 2, 3, 4, 2) end)
	local shot = show("rectangle('line', 20, 20, 5, 3)", function() G.rectangle("line", 20, 20, 5, 3) end)
	print("  inside (21, 21) " .. table.concat({shot:getPixel(21, 21)}, ","))
	show("rectangle('line', 1.9, -1.9, 5, 5)", function() G.rectangle("line", 1.9, -1.9, 5, 5) end)
	show("rectangle('fill', 315, 235, 10, 10)", function() G.rectangle("fill", 315, 235, 10, 10) end)
	show("circle('fill', 50, 50, 0, 8)", function() G.circle("fill", 50, 50, 0, 8) end)
	show("circle('fill', 50, 50, 3, 8)", function() G.circle("fill", 50, 50, 3, 8) end)
	shot = show("circle('line', 80, 50, 5, 8)", function() G.circle("line", 80, 50, 5, 8) end)
	print("  centre (80, 50) " .. table.concat({shot:getPixel(80, 50)}, ","))
	show("line(0, 100, 39, 100)", function() G.line(0, 100, 39, 100) end)
	show("line(10, 110, 10, 110)", function() G.line(10, 110, 10, 110) end)
	show("line(5, 5, 8, 8)", function() G.line(5, 5, 8, 8) end)
	show("point(5, 200)", function() G.point(5, 200) end)
	show("triangle('fill', 0, 0, 10, 0, 0, 10)", function() G.triangle("fill", 0, 0, 10, 0, 0, 10) end)

	show("setColor(200, 100, 50) rectangle", function() G.setColor(200, 100, 50) G.rectangle("fill", 0, 0, 1, 1) end)
	show("setColor(300, -1, 0) rectangle", function() G.setColor(300, -1, 0) G.rectangle("fill", 0, 0, 1, 1) end)
	show("setColor(255, 255, 255, 128) rectangle on black", function() G.setColor(255, 255, 255, 128) G.rectangle("fill", 0, 0, 1, 1) end)
	show("setColor(0, 0, 255, 0) rectangle", function() G.setColor(0, 0, 255, 0) G.rectangle("fill", 0, 0, 1, 1) end)
	show("the colour changes only later shapes", function()
		G.setColor(255, 0, 0)
		G.point(0, 0)
		G.setColor(0, 255, 0)
		G.point(1, 0)
	end)
end
