-- The transform: a translation moves every drawing call's pixels exactly,
-- turns and scales map shapes and images as a matrix product would, and
-- push, pop and origin save, restore and reset it.

local G = kivo.graphics
local screens = require("screens")
local fixtures = require("fixtures")

local spriteData = kivo.image.newImageData(24, 16)
spriteData:mapPixel(function(x, y)
	return (x * 10) % 256, (y * 15) % 256, 90, (x + y) % 3 == 0 and 128 or 255
end)
local sprite = G.newImage(spriteData)
local quad = G.newQuad(8, 4, 12, 10, 24, 16)
local canvas = G.newCanvas(40, 30)
G.setCanvas(canvas)
G.setColor(200, 60, 60)
G.rectangle("fill", 5, 5, 20, 10)
G.setCanvas()
G.setBackgroundColor(10, 20, 30)

-- Every kind of drawing call, at places moved by (dx, dy).
local function scene(dx, dy)
	G.setColor(255, 255, 255)
	G.draw(sprite, 10 + dx, 10 + dy)
	G.draw(sprite, 60 + dx, 30 + dy, 0.6, 1.5, 1.5, 12, 8)
	G.draw(sprite, 90 + dx, 12 + dy, 0, -1, 2)
	G.drawq(sprite, quad, 120 + dx, 10 + dy)
	G.drawq(sprite, quad, 150 + dx, 30 + dy, 1.2, 2, 1, 6, 5)
	G.draw(canvas, 180 + dx, 10 + dy)
	G.print("Moved text", 10 + dx, 60 + dy)
	G.printf("Wrapped moved text", 200 + dx, 60 + dy, 60, "right")
	G.setColor(40, 220, 90, 160)
	G.rectangle("fill", 10 + dx, 100 + dy, 30, 20)
	G.rectangle("line", 50 + dx, 100 + dy, 30, 20)
	G.circle("fill", 110 + dx, 110 + dy, 12, 20)
	G.circle("line", 150 + dx, 110 + dy, 12, 20)
	G.line(170 + dx, 100 + dy, 200 + dx, 125 + dy)
	G.line(210 + dx, 100 + dy, 230 + dx, 125 + dy, 250 + dx, 100 + dy)
	G.line({260 + dx, 100 + dy, 280 + dx, 125 + dy, 300 + dx, 100 + dy})
	G.point(10 + dx, 140 + dy)
	G.triangle("fill", 20 + dx, 140 + dy, 50 + dx, 140 + dy, 35 + dx, 165 + dy)
	G.triangle("line", 60 + dx, 140 + dy, 90 + dx, 140 + dy, 75 + dx, 165 + dy)
	G.polygon("fill", 100 + dx, 140 + dy, 130 + dx, 145 + dy, 120 + dx, 170 + dy, 100 + dx, 160 + dy)
	G.polygon("line", {140 + dx, 140 + dy, 170 + dx, 145 + dy, 160 + dx, 170 + dy})
end

-- A translation draws exactly what the moved calls draw, whole or not.
for _, move in ipairs({{17, -9}, {0, 0}, {-40, 33}, {12.25, 7.5}}) do
	local dx, dy = move[1], move[2]
	G.clear()
	scene(dx, dy)
	local moved = G.newScreenshot()
	G.clear()
	G.push()
	G.translate(dx, dy)
	scene(0, 0)
	G.pop()
	local translated = G.newScreenshot()
	local count, first = screens.differences(moved, translated)
	print(string.format("translate(%g, %g): %d pixels differ%s", dx, dy, count, first and " from " .. first or ""))
end

-- Translations add up, and each acts in the coordinates before it.
G.clear()
scene(30, 20)
local expected = G.newScreenshot()
G.clear()
G.translate(10, 5)
G.push()
G.translate(20, 15)
scene(0, 0)
G.pop()
G.origin()
print("nested translations: " .. screens.differences(expected, G.newScreenshot()) .. " pixels differ")

-- origin() brings back the identity, whatever came before.
G.clear()
scene(0, 0)
expected = G.newScreenshot()
G.clear()
G.translate(50, 50)
G.rotate(1)
G.scale(3)
G.origin()
scene(0, 0)
print("after origin: " .. screens.differences(expected, G.newScreenshot()) .. " pixels differ")

-- Turned and scaled shapes and images cover the mapped shape, within one
-- pixel at its edges.
G.setBackgroundColor(0, 0, 0)
local white = kivo.image.newImageData(20, 10)
white:mapPixel(function() return 255, 255, 255, 255 end)
local block = G.newImage(white)

-- The screen point (px, py) in the coordinates of translate(tx, ty),
-- rotate(a), scale(s, t).
local function inverse(tx, ty, a, s, t)
	return function(px, py)
		local x, y = px - tx, py - ty
		local c, n = math.cos(a), math.sin(a)
		return (c * x + n * y) / s, (-n * x + c * y) / t
	end
end

local cases = {
	{"scaled rectangle", 0, 0, 0, 2, 3, function() G.rectangle("fill", 10, 10, 20, 10) end, {10, 10, 20, 10}},
	{"turned rectangle", 160, 120, math.pi / 6, 1, 1, function() G.rectangle("fill", -30, -15, 60, 30) end, {-30, -15, 60, 30}},
	{"turned scaled rectangle", 100, 100, -0.4, 2, 2, function() G.rectangle("fill", 0, 0, 25, 12) end, {0, 0, 25, 12}},
	{"turned image", 160, 120, 0.7, 1, 1, function() G.draw(block, 0, 0, 0, 1, 1, 10, 5) end, {-10, -5, 20, 10}},
	{"scaled image", 30, 40, 0, 3, 2, function() G.draw(block, 5, 5) end, {5, 5, 20, 10}},
	{"turned scaled image", 160, 120, 2.1, 2, 2, function() G.draw(block, 10, 0, 0.3) end, nil},
	{"turned image turned again", 150, 110, 0.5, 1, 1, function() G.draw(block, 0, 0, 0.5, 2, 2) end, nil},
}
for _, case in ipairs(cases) do
	local name, tx, ty, a, s, t, draw, rect = unpack(case)
	G.clear()
	G.setColor(255, 255, 255)
	G.push()
	G.translate(tx, ty)
	G.rotate(a)
	G.scale(s, t)
	draw()
	G.pop()
	local distance
	if rect then
		distance = screens.rectangleDistance(rect[1], rect[2], rect[3], rect[4], inverse(tx, ty, a, s, t), math.min(s, t))
	elseif name == "turned scaled image" then
		-- The block turned by 0.3 about its corner at (10, 0), in the
		-- coordinates scaled by 2 and turned by 2.1.
		local outer = inverse(tx, ty, a, s, t)
		distance = screens.rectangleDistance(0, 0, 20, 10, function(px, py)
			local x, y = outer(px, py)
			return inverse(10, 0, 0.3, 1, 1)(x, y)
		end, 2)
	else
		-- Turned twice: by 1 in all, scaled by 2 about the block's corner.
		distance = screens.rectangleDistance(0, 0, 20, 10, inverse(tx, ty, 1, 2, 2), 2)
	end
	local wrong, checked = screens.coverage(distance, 1)
	print(string.format("%s: %d pixels wrong of %s", name, wrong, checked > 50 and "many" or tostring(checked)))
end

-- A scaled circle is an ellipse; a turned line still joins its mapped ends.
G.clear()
G.push()
G.translate(160, 120)
G.scale(3, 1)
G.circle("fill", 0, 0, 20, 32)
G.pop()
print("ellipse covers", screens.litBox())
G.clear()
G.push()
G.translate(100, 100)
G.rotate(math.pi / 2)
G.line(0, 0, 40, 0)
G.point(10, 10)
G.pop()
print("turned line and point cover", screens.litBox())

-- Text scales with the transform.
G.clear()
G.print("Tall", 10, 10)
local l1, t1, r1, b1 = screens.litBox()
G.clear()
G.push()
G.scale(2)
G.print("Tall", 5, 5)
G.pop()
local l2, t2, r2, b2 = screens.litBox()
print("text scaled by 2: corner " .. l2 .. "," .. t2 .. " size ratio "
	.. string.format("%.1f %.1f", (r2 - l2 + 1) / (r1 - l1 + 1), (b2 - t2 + 1) / (b1 - t1 + 1)))

-- The stack holds 64 saved transforms.
G.origin()
local pushed = 0
while pushed < 70 and pcall(G.push) do
	pushed = pushed + 1
end
print("pushed " .. pushed .. ", then: " .. fixtures.outcome(G.push))
local popped = 0
while popped < 70 and pcall(G.pop) do
	popped = popped + 1
end
print("popped " .. popped .. ", then: " .. fixtures.outcome(G.pop))

-- pop restores what push saved.
G.clear()
G.translate(5, 6)
G.push()
G.translate(100, 100)
G.scale(4)
G.pop()
G.point(10, 10)
G.origin()
print("point after pop at", screens.litBox())

for _, call in ipairs({
	{"translate()", function() G.translate() end},
	{"translate(1)", function() G.translate(1) end},
	{"translate('a', 1)", function() G.translate("a", 1) end},
	{"translate(0/0, 1)", function() G.translate(0 / 0, 1) end},
	{"rotate()", function() G.rotate() end},
	{"rotate(math.huge)", function() G.rotate(math.huge) end},
	{"scale()", function() G.scale() end},
	{"scale(2, -math.huge)", function() G.scale(2, -math.huge) end},
}) do
	print(call[1] .. ": " .. fixtures.outcome(call[2]))
end
kivo.event.quit()
