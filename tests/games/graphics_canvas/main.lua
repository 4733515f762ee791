-- Canvases: drawing calls go to the canvas that is set, a canvas drawn at
-- (0, 0) shows exactly what the same calls draw on the screen, and its
-- methods, type and errors.

local G = kivo.graphics
local screens = require("screens")
local fixtures = require("fixtures")

local spriteData = kivo.image.newImageData(24, 16)
spriteData:mapPixel(function(x, y)
	return (x * 10) % 256, (y * 15) % 256, 90, (x + y) % 3 == 0 and 100 or 255
end)
local sprite = G.newImage(spriteData)
G.setBackgroundColor(30, 60, 90)

local function scene()
	G.clear()
	G.setColor(255, 255, 255)
	G.draw(sprite, 10, 10)
	G.draw(sprite, 80, 40, 0.7, 2, 1.5, 12, 8)
	G.drawq(sprite, G.newQuad(4, 4, 10, 10, 24, 16), 150, 20)
	G.print("On a canvas", 10, 100)
	G.setColor(250, 120, 20, 140)
	G.rectangle("fill", 30, 150, 100, 50)
	G.circle("line", 200, 150, 40, 20)
	G.setLineWidth(3)
	G.line(0, 0, 319, 239)
	G.setLineWidth(1)
	G.polygon("fill", 250, 10, 310, 30, 280, 80)
	G.push()
	G.translate(240, 200)
	G.rotate(0.4)
	G.rectangle("fill", -20, -10, 40, 20)
	G.pop()
end

local canvas = G.newCanvas()
print("newCanvas(): " .. canvas:getWidth() .. "x" .. canvas:getHeight() .. ", " .. canvas:type()
	.. ", Drawable " .. tostring(canvas:typeOf("Drawable")) .. ", Image " .. tostring(canvas:typeOf("Image")))

scene()
local onScreen = G.newScreenshot()
G.setBackgroundColor(0, 0, 0)
G.clear()
local blank = G.newScreenshot()
G.setBackgroundColor(30, 60, 90)
G.setCanvas(canvas)
print("getCanvas: " .. G.getCanvas():type() .. " " .. G.getCanvas():getWidth())
scene()
G.setCanvas()
print("screen pixels changed while drawing to the canvas: " .. screens.differences(blank, G.newScreenshot()))
print("getCanvas after setCanvas(): " .. select("#", G.getCanvas()) .. " values")
print("getImageData against the screen: " .. screens.differences(onScreen, canvas:getImageData()) .. " pixels differ")
G.clear()
G.draw(canvas, 0, 0)
print("canvas drawn at 0,0 against the screen: " .. screens.differences(onScreen, G.newScreenshot()) .. " pixels differ")

-- Drawn elsewhere: moved as a whole, exactly, translated or not.
G.clear()
G.draw(canvas, 37, -21)
local moved = G.newScreenshot()
G.clear()
G.translate(30, -25)
G.draw(canvas, 7, 4)
G.origin()
print("translated canvas against the moved one: " .. screens.differences(moved, G.newScreenshot()) .. " pixels differ")
local data = canvas:getImageData()
local shot = G.newScreenshot()
local wrong = 0
for y = 21, 239 do
	for x = 0, 282 do
		local r1, g1, b1 = data:getPixel(x, y)
		local r2, g2, b2 = shot:getPixel(x + 37, y - 21)
		if r1 ~= r2 or g1 ~= g2 or b1 ~= b2 then
			wrong = wrong + 1
		end
	end
end
print("canvas drawn at 37,-21, pixels not those of the canvas: " .. wrong)

-- Turned and scaled: covers the mapped rectangle within one pixel.
local small = G.newCanvas(40, 20)
small:clear(255, 255, 255)
G.setBackgroundColor(0, 0, 0)
G.clear()
G.draw(small, 160, 120, 0.5, 2, 2, 20, 10)
local c, s = math.cos(0.5), math.sin(0.5)
local wrongCover = screens.coverage(screens.rectangleDistance(-20, -10, 40, 20, function(px, py)
	local x, y = px - 160, py - 120
	return (c * x + s * y) / 2, (-s * x + c * y) / 2
end, 2), 1)
print("turned canvas: " .. wrongCover .. " pixels wrong")

-- clear and its colours, as the screen keeps them.
for _, colour in ipairs({{}, {255, 0, 0}, {12, 34, 56}, {256, -1, 0}}) do
	small:clear(unpack(colour))
	print("clear(" .. table.concat(colour, ", ") .. "): " .. table.concat({small:getImageData():getPixel(39, 19)}, " "))
end

-- The scissor clips the canvas while it is set, and the canvas is drawn
-- whole afterwards.
small:clear(0, 0, 0)
G.setCanvas(small)
G.setScissor(0, 0, 10, 5)
G.setColor(255, 255, 255)
G.rectangle("fill", 0, 0, 40, 20)
G.setCanvas()
G.setScissor()
G.clear()
G.draw(small, 0, 0)
print("scissored canvas drawing lit", screens.litBox())
G.setScissor(0, 0, 5, 5)
G.setCanvas(small)
small:clear(255, 255, 255)
G.clear()
G.setCanvas()
print("clear() with a canvas set clears the canvas: " .. table.concat({small:getImageData():getPixel(30, 15)}, " "))
G.setScissor()

-- present() with a canvas set shows the screen and keeps the canvas.
G.setCanvas(small)
G.present()
print("after present: " .. tostring(G.getCanvas() ~= nil))

for _, call in ipairs({
	{"draw(canvas onto itself)", function() G.draw(small, 0, 0) end},
	{"draw(canvas onto itself, turned)", function() G.draw(small, 0, 0, 1) end},
	{"newCanvas(0, 10)", function() G.newCanvas(0, 10) end},
	{"newCanvas(2049, 10)", function() G.newCanvas(2049, 10) end},
	{"newCanvas(10, 2049)", function() G.newCanvas(10, 2049) end},
	{"newCanvas('wide')", function() G.newCanvas("wide") end},
	{"newCanvas(2048, 2048)", function() return G.newCanvas(2048, 2048):getHeight() end},
	{"setCanvas(image)", function() G.setCanvas(sprite) end},
	{"setCanvas(5)", function() G.setCanvas(5) end},
	{"Canvas.clear(image)", function() small.clear(sprite) end},
	{"clear('red')", function() small:clear("red") end},
}) do
	print(call[1] .. ": " .. fixtures.outcome(call[2]))
end
G.setCanvas()
print("drawn onto the screen again: " .. fixtures.outcome(G.draw, small, 0, 0))

-- Canvases are main-thread objects: a worker may hold one and read its
-- size, and raises an error for what touches its pixels.
local main = kivo.thread.getThread()
local worker = kivo.thread.newThread("canvas", "worker.lua")
worker:send("canvas", small)
worker:start()
worker:wait()
print(main:receive("result"))
kivo.event.quit()
