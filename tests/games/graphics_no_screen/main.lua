-- Before a mode is set the module has no screen: drawing does nothing, but
-- the argument checks still apply. A later setMode opens the screen.

local G = kivo.graphics

local fixtures = require("fixtures")
local try = fixtures.try

local function report()
	print("created " .. tostring(G.isCreated()) .. ", size " .. G.getWidth() .. "x" .. G.getHeight()
		.. ", caption " .. tostring(G.getCaption()))
end

report()
try("clear", function() G.clear() end)
try("present", function() G.present() end)
try("setColor", function() G.setColor(1, 2, 3) end)
try("rectangle", function() G.rectangle("fill", 0, 0, 10, 10) end)
try("circle", function() G.circle("line", 5, 5, 3, 10) end)
try("triangle", function() G.triangle("fill", 0, 0, 5, 0, 0, 5) end)
try("point", function() G.point(1, 1) end)
try("line", function() G.line(0, 0, 5, 5) end)
try("line series", function() G.line(0, 0, 5, 5, 9, 9) end)
try("polygon", function() G.polygon("fill", 0, 0, 5, 0, 0, 5) end)
print("without a screen, a single-argument line checks nothing:")
try("line(5)", function() G.line(5) end)
try("line(1, 2, 3, 4, 5)", function() G.line(1, 2, 3, 4, 5) end)
print("the other argument checks still apply:")
try("rectangle('box', ...)", function() G.rectangle("box", 0, 0, 1, 1) end)
try("circle without points", function() G.circle("fill", 50, 50, 10) end)
try("triangle('fill', 1)", function() G.triangle("fill", 1) end)
try("polygon('fill')", function() G.polygon("fill") end)
try("polygon('fill', 0, 0, 10, 0)", function() G.polygon("fill", 0, 0, 10, 0) end)
try("line(0, 0, 10)", function() G.line(0, 0, 10) end)

print("checkMode(320, 240): " .. tostring(G.checkMode(320, 240)))
print("setMode(320, 240): " .. tostring(G.setMode(320, 240)))
report()
try("line(5) with a screen", function() G.line(5) end)
G.setCaption("Now Open")
report()

function kivo.update()
	kivo.event.push("q")
end
