-- Joysticks that are not there: numbers below 0 and from getNumJoysticks()
-- on answer as closed joysticks do, and the argument checks still apply.

local fixtures = require("fixtures")
local try = fixtures.tryListed
local J = kivo.joystick

function kivo.load()
	local n = J.getNumJoysticks()
	print("count is a whole number: " .. tostring(n >= 0 and n == math.floor(n)))

	for _, j in ipairs({-1, n, n + 1}) do
		print("joystick " .. (j < 0 and j or "count + " .. (j - n)) .. ":")
		try("  isOpen", function() return J.isOpen(j) end)
		try("  open", function() return J.open(j) end)
		try("  isOpen after open", function() return J.isOpen(j) end)
		try("  close", function() return J.close(j) end)
		try("  getName", function() return J.getName(j) end)
		try("  getNumAxes", function() return J.getNumAxes(j) end)
		try("  getNumBalls", function() return J.getNumBalls(j) end)
		try("  getNumButtons", function() return J.getNumButtons(j) end)
		try("  getNumHats", function() return J.getNumHats(j) end)
		try("  getAxis", function() return J.getAxis(j, 0) end)
		try("  getAxes", function() return J.getAxes(j) end)
		try("  getBall", function() return J.getBall(j, 0) end)
		try("  isDown", function() return J.isDown(j, 0) end)
		try("  getHat", function() return J.getHat(j, 0) end)
		try("  getHat 99", function() return J.getHat(j, 99) end)
	end

	print("argument checks:")
	try("  getAxes(n, 1)", function() return J.getAxes(n, 1) end)
	try("  getAxes()", function() return J.getAxes() end)
	try("  getAxes('x')", function() return J.getAxes("x") end)
	try("  getBall(n)", function() return J.getBall(n) end)
	try("  getBall(n, 0, 0)", function() return J.getBall(n, 0, 0) end)
	try("  getAxis(n)", function() return J.getAxis(n) end)
	try("  isDown(n)", function() return J.isDown(n) end)
	try("  getHat('x', 0)", function() return J.getHat("x", 0) end)
	try("  open()", function() return J.open() end)
	try("  getName({})", function() return J.getName({}) end)
	try("  getNumButtons()", function() return J.getNumButtons() end)

	kivo.event.push("q")
end
