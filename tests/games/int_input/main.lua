-- Integer arguments of the input and timing modules beyond what their C
-- types hold: the same results and messages whatever the size of Lua's own
-- integer type. Counts, indices and times raise "number out of range";
-- coordinates and character codes keep their low 16 bits, from any finite
-- number.

-- The values beyond a 32-bit integer, each with the name it is printed by
-- (NaN prints differently from one C library to the next).
local huge = {
	{"2^40", 2 ^ 40},
	{"-2^31-1", -2 ^ 31 - 1},
	{"2^31", 2 ^ 31},
	{"0/0", 0 / 0},
	{"math.huge", math.huge},
	{"-math.huge", -math.huge},
}

local fixtures = require("fixtures")
local outcome = fixtures.outcome

-- Calls f(v) for each value v beyond 32 bits and prints each distinct
-- outcome once, with the values that gave it.
local function eachHuge(label, f)
	fixtures.printOutcomes(huge, label, f)
end

-- The tuples poll() delivers, one string.
local function drain()
	local tuples = {}
	for e, a, b, c in kivo.event.poll() do
		tuples[#tuples + 1] = table.concat({tostring(e), tostring(a), tostring(b), tostring(c)}, " ")
	end
	return table.concat(tuples, "; ")
end

local J = kivo.joystick
local K = kivo.keyboard
local M = kivo.mouse
local E = kivo.event

function kivo.load()
	print("-- ints: times, joystick numbers and their axes, buttons and hats")
	local ints = {
		{"sleep(v)", function(v) return kivo.timer.sleep(v) end},
		{"setKeyRepeat(v)", function(v) return K.setKeyRepeat(v) end},
		{"setKeyRepeat(10, v)", function(v) return K.setKeyRepeat(10, v) end},
		{"getName(v)", function(v) return J.getName(v) end},
		{"open(v)", function(v) return J.open(v) end},
		{"isOpen(v)", function(v) return J.isOpen(v) end},
		{"close(v)", function(v) return J.close(v) end},
		{"getNumAxes(v)", function(v) return J.getNumAxes(v) end},
		{"getNumBalls(v)", function(v) return J.getNumBalls(v) end},
		{"getNumButtons(v)", function(v) return J.getNumButtons(v) end},
		{"getNumHats(v)", function(v) return J.getNumHats(v) end},
		{"getAxis(v, 0)", function(v) return J.getAxis(v, 0) end},
		{"getAxis(0, v)", function(v) return J.getAxis(0, v) end},
		{"getAxes(v)", function(v) return J.getAxes(v) end},
		{"getBall(v, 0)", function(v) return J.getBall(v, 0) end},
		{"getBall(0, v)", function(v) return J.getBall(0, v) end},
		{"isDown(v, 0)", function(v) return J.isDown(v, 0) end},
		{"isDown(0, v)", function(v) return J.isDown(0, v) end},
		{"getHat(v, 0)", function(v) return J.getHat(v, 0) end},
		{"getHat(0, v)", function(v) return J.getHat(0, v) end},
		{"push('jp', v, 0)", function(v) return E.push("jp", v, 0) end},
		{"push('jr', 0, v)", function(v) return E.push("jr", 0, v) end},
	}
	for _, case in ipairs(ints) do
		eachHuge(case[1], case[2])
	end
	print("repeat unchanged: " .. table.concat({K.getKeyRepeat()}, " "))
	print("queue unchanged: " .. drain())

	print("-- ints at the ends of their range")
	local ends = {
		{"sleep(-2^31)", function() return kivo.timer.sleep(-2 ^ 31) end},
		{"isOpen(-2^31)", function() return J.isOpen(-2 ^ 31) end},
		{"getHat(0, 2^31-1)", function() return J.getHat(0, 2 ^ 31 - 1) end},
		{"getAxes('x')", function() return J.getAxes("x") end},
		{"push('jp', 2^31-1, -2^31)", function() return E.push("jp", 2 ^ 31 - 1, -2 ^ 31), drain() end},
	}
	for _, case in ipairs(ends) do
		print(case[1] .. ": " .. outcome(case[2]))
	end

	print("-- 16 bits: pointer positions, pushed coordinates and character codes")
	local wrapped = {
		{"setPosition(v, 0)", function(v) M.setPosition(v, 0) return M.getX() end},
		{"setPosition(0, v)", function(v) M.setPosition(0, v) return M.getY() end},
		{"push('kp', 'a', v)", function(v) return E.push("kp", "a", v), drain() end},
		{"push('mp', 'l', v, 0)", function(v) return E.push("mp", "l", v, 0), drain() end},
		{"push('mr', 'r', 0, v)", function(v) return E.push("mr", "r", 0, v), drain() end},
	}
	for _, case in ipairs(wrapped) do
		eachHuge(case[1], case[2])
	end
	local positions = {
		{"2^40+100, 50", 2 ^ 40 + 100, 50},
		{"2^32+7, -2^32+65536*3+9", 2 ^ 32 + 7, -2 ^ 32 + 65536 * 3 + 9},
		{"1e300, 2^53+65536+20", 1e300, 2 ^ 53 + 65536 + 20},
		{"-2^31+30.9, 2^31+40.2", -2 ^ 31 + 30.9, 2 ^ 31 + 40.2},
	}
	for _, p in ipairs(positions) do
		print("setPosition(" .. p[1] .. "): " .. outcome(function()
			M.setPosition(p[2], p[3])
			return M.getPosition()
		end))
	end
	-- The pointer's motion, queued by setPosition.
	drain()
	local pushes = {
		{"'kp', 'a', 2^40+97", "kp", "a", 2 ^ 40 + 97},
		{"'kp', 'a', 2^31+65", "kp", "a", 2 ^ 31 + 65},
		{"'mp', 'l', 2^40+10, -2^31-1", "mp", "l", 2 ^ 40 + 10, -2 ^ 31 - 1},
		{"'mr', 'r', -2^31+30.9, 1e300", "mr", "r", -2 ^ 31 + 30.9, 1e300},
	}
	for _, p in ipairs(pushes) do
		print("push(" .. p[1] .. "): " .. outcome(function()
			return E.push(unpack(p, 2, table.maxn(p))), drain()
		end))
	end
	drain()

	E.push("q")
end
