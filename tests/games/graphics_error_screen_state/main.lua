-- The error screen is drawn on the screen itself, whatever drawing state the
-- game left: a canvas set, a turning and scaling transform and a scissor.

local G = kivo.graphics
local canvas = G.newCanvas()
G.setCanvas(canvas)
G.translate(300, 10)
G.rotate(2)
G.scale(5)
G.setScissor(0, 0, 1, 1)
G.setLineWidth(9)

-- The error screen waits for a quit event: one is queued before it starts.
kivo.event.push("q")
kivo.errhand("boom")

local shot = G.newScreenshot()
local background, text = 0, 0
for y = 0, 239 do
	for x = 0, 319 do
		local r, g, b = shot:getPixel(x, y)
		if r == 90 and g == 158 and b == 222 then
			background = background + 1
		elseif r > 200 and g > 200 and b > 200 then
			text = text + 1
		end
	end
end
print("error screen background over most of the screen: " .. tostring(background > 60000))
print("error text drawn: " .. tostring(text > 100))
print("canvas untouched: " .. tostring(select(1, canvas:getImageData():getPixel(5, 5)) == 0))
kivo.event.quit()
