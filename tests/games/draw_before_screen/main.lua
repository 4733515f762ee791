-- Images made before there is a screen, and across changes of screen mode:
-- they draw onto whatever screen exists when they are drawn, and nothing at
-- all while there is none. Screenshots need a screen.

local G = kivo.graphics

local fixtures = require("fixtures")
local try = fixtures.try

local function pixel(shot, x, y)
	return table.concat({shot:getPixel(x, y)}, ",")
end

function kivo.run()
	local data = kivo.image.newImageData(2, 1)
	data:setPixel(0, 0, 255, 0, 0, 255)
	data:setPixel(1, 0, 0, 0, 255, 255)
	local image = G.newImage(data)
	local quad = G.newQuad(1, 0, 1, 1, 2, 1)
	print("screen: " .. tostring(G.isCreated()))
	try("draw without a screen", function() G.draw(image, 1, 1) G.draw(image, 1, 1, 1, 2) end)
	try("drawq without a screen", function() G.drawq(image, quad, 1, 1) G.drawq(image, quad, 1, 1, 1, 2) end)
	try("newScreenshot without a screen", function() G.newScreenshot() end)

	print("setMode(64, 48): " .. tostring(G.setMode(64, 48)))
	G.clear()
	G.draw(image, 1, 1)
	G.drawq(image, quad, 10, 10, 0, 2)
	local shot = G.newScreenshot()
	print("screenshot " .. shot:getWidth() .. "x" .. shot:getHeight() .. ": (1, 1) " .. pixel(shot, 1, 1)
		.. ", (2, 1) " .. pixel(shot, 2, 1) .. ", (11, 11) " .. pixel(shot, 11, 11))

	print("setMode(80, 60): " .. tostring(G.setMode(80, 60)))
	G.clear()
	G.draw(image, 78, 59)
	G.draw(image, 70, 50, math.pi)
	shot = G.newScreenshot()
	print("screenshot " .. shot:getWidth() .. "x" .. shot:getHeight() .. ": (78, 59) " .. pixel(shot, 78, 59)
		.. ", (79, 59) " .. pixel(shot, 79, 59) .. ", (69, 49) " .. pixel(shot, 69, 49) .. ", (68, 49) " .. pixel(shot, 68, 49))
end
