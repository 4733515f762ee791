-- Pointer position, buttons, cursor visibility and grab.

local fixtures = require("fixtures")
local try = fixtures.tryValues
local m = kivo.mouse

function kivo.load()
	-- Moving the pointer queues its motion, the event "mm".
	m.setPosition(65536 + 100, 50)
	local seen = 0
	for e in kivo.event.poll() do seen = seen + 1 end
	print("events after moving the pointer: " .. seen)
	print("position: " .. m.getX() .. " " .. m.getY() .. " / " .. table.concat({m.getPosition()}, " "))
	m.setPosition(12.9, 7)
	print("position: " .. m.getX() .. " " .. m.getY() .. " / " .. table.concat({m.getPosition()}, " "))
	try("setPosition(1)", function() return m.setPosition(1) end)
	try("setPosition('x', 1)", function() return m.setPosition("x", 1) end)

	for _, name in ipairs({"l", "m", "r", "wu", "wd", "x1", "x2", "left", "L", ""}) do
		try("isDown('" .. name .. "')", function() return m.isDown(name) end)
	end
	try("isDown()", function() return m.isDown() end)

	print("visible at start: " .. tostring(m.isVisible()))
	for _, v in ipairs({{false}, {true}, {nil}, {1}, {0}, {}}) do
		m.setVisible(v[1])
		print("setVisible(" .. tostring(v[1]) .. ") -> " .. tostring(m.isVisible()))
	end

	print("grabbed at start: " .. tostring(m.isGrabbed()))
	m.setGrab(false)
	print("setGrab(false) -> " .. tostring(m.isGrabbed()))

	kivo.event.push("q")
end
