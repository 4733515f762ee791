-- Before the screen exists a canvas has no size to default to, but one of a
-- given size can be drawn on, and later drawn onto the screen.

local G = kivo.graphics
local fixtures = require("fixtures")

print("newCanvas(): " .. fixtures.outcome(function() return G.newCanvas() end))
local canvas = G.newCanvas(20, 10)
G.setCanvas(canvas)
G.setColor(255, 0, 0)
G.rectangle("fill", 2, 2, 3, 3)
G.setCanvas()
print("drawn without a screen: " .. table.concat({canvas:getImageData():getPixel(3, 3)}, " ")
	.. " beside " .. table.concat({canvas:getImageData():getPixel(10, 3)}, " "))
print("setMode: " .. tostring(G.setMode(64, 48, false, false, 0)))
G.clear()
G.draw(canvas, 30, 20)
print("on the screen: " .. table.concat({G.newScreenshot():getPixel(33, 23)}, " "))
kivo.event.quit()
