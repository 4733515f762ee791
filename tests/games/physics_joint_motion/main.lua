-- Joints hold the bodies the way they promise while the world steps:
-- limits, an axis in pixels, a pulley's ratio, a gear, rigid and springy
-- distances, a mouse joint's pull. Checked by tolerance; what is printed is
-- rounded so every build prints the same.

local P = kivo.physics
local DT = 1 / 60

local function check(name, ok, ...)
	local values = {}
	for i = 1, select("#", ...) do
		values[i] = string.format("%.1f", (select(i, ...)))
	end
	print(name, ok and "ok" or "FAILED " .. table.concat(values, " "))
end

local function near(a, b, tolerance)
	return math.abs(a - b) <= tolerance
end

local function steps(world, n, each)
	for i = 1, n do
		world:update(DT)
		if each then
			each(i)
		end
	end
end

-- A pendulum on a revolute joint swings past a quarter turn without
-- limits and stays inside them with limits, also after a rebuild.
do
	local world = P.newWorld(-3000, -3000, 3000, 3000, 0, 300)
	local pivot = P.newBody(world, 0, 0)
	local function pendulum()
		local bob = P.newBody(world, 60, 0, 1, 1)
		return P.newRevoluteJoint(pivot, bob, 0, 0)
	end
	local free = pendulum()
	local limited = pendulum()
	limited:setLimits(-0.3, 0.3)
	limited:setLimitsEnabled(true)
	local freeMost, limitedMost = 0, 0
	steps(world, 120, function(i)
		if i == 60 then
			limited:setCollideConnected(true)
		end
		freeMost = math.max(freeMost, math.abs(free:getJointAngle()))
		limitedMost = math.max(limitedMost, math.abs(limited:getJointAngle()))
	end)
	check("revolute swings free", freeMost > 1.2, freeMost)
	check("revolute limits hold", limitedMost <= 0.32 and limitedMost >= 0.28, limitedMost)
end

-- A prismatic joint's motor drives the body along the joint's axis; the
-- translation, its speed and the limits are pixels.
do
	local world = P.newWorld(-3000, -3000, 3000, 3000)
	local ground = P.newBody(world, 0, 0)
	local slider = P.newBody(world, 0, 0, 1, 1)
	local joint = P.newPrismaticJoint(ground, slider, 0, 0, 3, 4)
	joint:setMotorEnabled(true)
	joint:setMotorSpeed(2)
	joint:setMaxMotorForce(1000)
	steps(world, 30)
	local t = joint:getJointTranslation()
	local x, y = slider:getPosition()
	check("prismatic translation in pixels", near(t, 30, 1.5), t)
	check("prismatic speed in pixels", near(joint:getJointSpeed(), 60, 1.5), joint:getJointSpeed())
	check("prismatic along its axis", near(x, 0.6 * t, 0.5) and near(y, 0.8 * t, 0.5), x, y)
	joint:setUpperLimit(45)
	steps(world, 60)
	t = joint:getJointTranslation()
	check("prismatic stops at its upper limit", near(t, 45, 1), t)
end

-- A pulley with ratio 2: length 1 plus twice length 2 stays at the constant
-- while the heavier side goes down.
do
	local world = P.newWorld(-3000, -3000, 3000, 3000, 0, 300)
	local left = P.newBody(world, 0, 0, 3, 1)
	local right = P.newBody(world, 150, 0, 1, 1)
	local pulley = P.newPulleyJoint(left, right, 0, -90, 150, -90, 0, 0, 150, 0, 2)
	local constant = pulley:getConstant()
	local worst = 0
	steps(world, 60, function()
		worst = math.max(worst, math.abs(pulley:getLength1() + 2 * pulley:getLength2() - constant))
	end)
	check("pulley keeps its ratio", worst < 1, worst)
	check("pulley moved", pulley:getLength1() > 100, pulley:getLength1(), pulley:getLength2())
	-- A new ratio rebuilds the joint: the new one holds from there on.
	pulley:setRatio(1)
	constant = pulley:getConstant()
	worst = 0
	steps(world, 30, function()
		worst = math.max(worst, math.abs(pulley:getLength1() + pulley:getLength2() - constant))
	end)
	check("pulley keeps its new ratio", worst < 1, worst)
end

-- A gear couples two wheels: the driven one turns at half the speed, the
-- other way round; a gear of a wheel and a slider turns angle into pixels.
do
	local world = P.newWorld(-3000, -3000, 3000, 3000)
	local ground = P.newBody(world, 0, 0)
	local wheel1 = P.newBody(world, 0, 0, 1, 1)
	local wheel2 = P.newBody(world, 90, 0, 1, 1)
	local slider = P.newBody(world, 0, 90, 1, 1)
	local axle1 = P.newRevoluteJoint(ground, wheel1, 0, 0)
	local axle2 = P.newRevoluteJoint(ground, wheel2, 90, 0)
	local rail = P.newPrismaticJoint(ground, slider, 0, 90, 1, 0)
	rail:setLimitsEnabled(false)
	local gear = P.newGearJoint(axle1, axle2, 2)
	local rack = P.newGearJoint(axle1, rail, 1)
	axle1:setMotorEnabled(true)
	axle1:setMotorSpeed(1)
	axle1:setMaxMotorTorque(1000)
	steps(world, 60)
	local a1, a2 = axle1:getJointAngle(), axle2:getJointAngle()
	check("gear driver turned", near(a1, 1, 0.1), a1)
	check("gear couples the wheels", near(a1 + 2 * a2, 0, 0.02), a1, a2)
	-- Angle plus translation (physics units) stays 0.
	local t = rail:getJointTranslation()
	check("gear couples wheel and slider", near(a1 * 30 + t, 0, 1), a1, t)
	-- A rebuilt wheel joint takes its gears along.
	axle2:setCollideConnected(true)
	steps(world, 60)
	a1, a2 = axle1:getJointAngle(), axle2:getJointAngle()
	check("gear couples after a rebuild", near(a1, 2, 0.2) and near(a1 + 2 * a2, 0, 0.05), a1, a2)
	check("gear ratio after a rebuild", gear:getRatio() == 2 and rack:getRatio() == 1)
end

-- A distance joint is rigid with frequency 0 and a spring above it.
do
	local world = P.newWorld(-3000, -3000, 3000, 3000, 0, 300)
	local hook = P.newBody(world, 0, 0)
	local function hang(x)
		local weight = P.newBody(world, x, 60, 1, 1)
		return P.newDistanceJoint(hook, weight, 0, 0, x, 60), weight
	end
	local rigid, rigidWeight = hang(0)
	local spring, springWeight = hang(0.001)
	spring:setFrequency(1)
	spring:setDamping(0.1)
	local rigidMost, springMost = 0, 0
	steps(world, 60, function()
		local _, ry = rigidWeight:getPosition()
		local _, sy = springWeight:getPosition()
		rigidMost = math.max(rigidMost, math.abs(ry - 60))
		springMost = math.max(springMost, sy - 60)
	end)
	check("distance rigid", rigidMost < 1, rigidMost)
	check("distance spring stretches", springMost > 8, springMost)
	check("distance spring settings", spring:getFrequency() == 1 and near(spring:getDamping(), 0.1, 1e-6))
	-- Back to frequency 0: rigid at its length again.
	spring:setFrequency(0)
	spring:setLength(90)
	steps(world, 120)
	local x, y = springWeight:getPosition()
	check("distance rigid again", near(math.sqrt(x * x + y * y), 90, 1), x, y)
end

-- A mouse joint pulls its body to the target, with a force that depends on
-- the body's mass.
do
	local world = P.newWorld(-3000, -3000, 3000, 3000)
	local body = P.newBody(world, 0, 0, 2, 1)
	local mouse = P.newMouseJoint(body, 0, 0)
	mouse:setTarget(90, 30)
	steps(world, 120)
	local x, y = body:getPosition()
	check("mouse joint reaches its target", near(x, 90, 2) and near(y, 30, 2), x, y)
	-- A weak joint moves the body far less in the same time.
	local slow = P.newBody(world, 0, 200, 2, 1)
	local weak = P.newMouseJoint(slow, 0, 200)
	weak:setMaxForce(1)
	weak:setTarget(90, 200)
	steps(world, 60)
	x = slow:getX()
	check("mouse joint's force is limited", x > 1 and x < 20, x)
	local fx = weak:getReactionForce()
	check("mouse joint reacts with its maximum force", near(fx, 1, 0.01), fx)
end

kivo.event.push("q")
