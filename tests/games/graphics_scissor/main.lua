-- The scissor: no drawing call writes a screen pixel outside it, it is in
-- screen pixels whatever the transform, clear() still clears the whole
-- screen, and getScissor reports it.

local G = kivo.graphics
local fixtures = require("fixtures")

local data = kivo.image.newImageData(64, 48)
data:mapPixel(function(x, y) return 255, x * 4, y * 5, 200 end)
local picture = G.newImage(data)
local canvas = G.newCanvas(100, 80)
canvas:clear(0, 255, 0)

-- Drawing calls that cover much of the screen.
local calls = {
	{"rectangle fill", function() G.rectangle("fill", -10, -10, 400, 300) end},
	{"rectangle line", function() G.rectangle("line", 45, 35, 40, 30) end},
	{"circle", function() G.circle("fill", 160, 120, 150, 10) end},
	{"line", function() G.line(0, 0, 319, 239) end},
	{"point", function() G.point(49, 39) G.point(50, 40) end},
	{"polygon", function() G.polygon("fill", 0, 0, 320, 0, 160, 240) end},
	{"image", function() G.draw(picture, 20, 20, 0, 1, 1) end},
	{"turned image", function() G.draw(picture, 80, 60, 0.8, 3, 3, 32, 24) end},
	{"quad", function() G.drawq(picture, G.newQuad(0, 0, 64, 48, 64, 48), 40, 30) end},
	{"text", function() G.printf(string.rep("Scissored text ", 20), 0, 20, 320) end},
	{"canvas", function() G.draw(canvas, 10, 10) end},
	{"turned canvas", function() G.draw(canvas, 60, 60, 0.3, 2) end},
	{"thick line", function() G.setLineWidth(9) G.line(0, 50, 319, 50) G.setLineWidth(1) end},
	{"turned rectangle", function() G.push() G.rotate(0.2) G.rectangle("fill", 0, 0, 300, 200) G.pop() end},
}

-- The pixels changed from black inside and outside (x, y, w, h).
local function changed(x, y, w, h)
	local shot = G.newScreenshot()
	local inside, outside = 0, 0
	for py = 0, 239 do
		for px = 0, 319 do
			local r, g, b = shot:getPixel(px, py)
			if r + g + b > 0 then
				if px >= x and px < x + w and py >= y and py < y + h then
					inside = inside + 1
				else
					outside = outside + 1
				end
			end
		end
	end
	return inside, outside
end

G.setBackgroundColor(0, 0, 0)
for _, call in ipairs(calls) do
	G.setScissor()
	G.clear()
	G.setColor(255, 255, 255)
	G.setScissor(50, 40, 60, 30)
	call[2]()
	local inside, outside = changed(50, 40, 60, 30)
	print(string.format("%s: %s inside, %d outside", call[1], inside > 0 and "drawn" or "nothing", outside))
end

-- The rectangle is in screen pixels: a transform does not move it.
G.setScissor()
G.clear()
G.translate(100, 100)
G.scale(2)
G.setScissor(10, 10, 20, 20)
G.rectangle("fill", -100, -100, 300, 300)
G.origin()
print("under a transform: " .. table.concat({changed(10, 10, 20, 20)}, " inside, ") .. " outside")

-- clear() clears the whole screen, scissor or not, and the scissor stays.
G.setScissor()
G.setBackgroundColor(255, 255, 255)
G.setScissor(0, 0, 10, 10)
G.clear()
G.setBackgroundColor(0, 0, 0)
local shot = G.newScreenshot()
local white = 0
for py = 0, 239 do
	for px = 0, 319 do
		if shot:getPixel(px, py) == 255 then
			white = white + 1
		end
	end
end
print("clear with a scissor whitened " .. white .. " pixels; scissor now " .. table.concat({G.getScissor()}, " "))

-- A scissor partly or wholly off the screen; an empty one.
for _, rect in ipairs({{-20, -20, 40, 30}, {300, 230, 100, 100}, {400, 0, 10, 10}, {5, 5, 0, 10}}) do
	G.setScissor()
	G.clear()
	G.setScissor(unpack(rect))
	G.rectangle("fill", 0, 0, 320, 240)
	print("scissor " .. table.concat(rect, ",") .. ": " .. table.concat({changed(unpack(rect))}, " inside, ") .. " outside")
end

G.setScissor()
print("after setScissor(): " .. select("#", G.getScissor()) .. " values")
G.setScissor(1.7, 2, 3, 4)
print("getScissor: " .. table.concat({G.getScissor()}, " "))
for _, call in ipairs({
	{"setScissor(1, 2, 3)", function() G.setScissor(1, 2, 3) end},
	{"setScissor(0, 0, -1, 5)", function() G.setScissor(0, 0, -1, 5) end},
	{"setScissor(0, 0, 5, -1)", function() G.setScissor(0, 0, 5, -1) end},
	{"setScissor('a', 0, 1, 1)", function() G.setScissor("a", 0, 1, 1) end},
	{"setScissor(0/0, 0, 1, 1)", function() G.setScissor(0 / 0, 0, 1, 1) end},
}) do
	print(call[1] .. ": " .. fixtures.outcome(call[2]))
end
kivo.event.quit()
