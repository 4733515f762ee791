-- Joints through the Lua API: kinds, defaults, units, setters, the errors
-- the library would otherwise abort on, rebuilds and handles.

local P = kivo.physics

local function f(...)
	local out = {}
	for i = 1, select("#", ...) do
		local v = select(i, ...)
		out[i] = type(v) == "number" and string.format("%.1f", v) or tostring(v)
	end
	return table.concat(out, " ")
end

local fixtures = require("fixtures")
local try = fixtures.tryTabbed

local world = P.newWorld(-3000, -3000, 3000, 3000)
local function body(x, y)
	return P.newBody(world, x, y, 1, 1)
end
local a, b, c, d = body(0, 0), body(90, 0), body(0, 60), body(90, 60)

print("kinds")
local distance = P.newDistanceJoint(a, b, 0, 0, 90, 0)
local mouse = P.newMouseJoint(P.newBody(world, 10, 10, 2, 1), 40, 50)
local revolute = P.newRevoluteJoint(a, b, 0, 0)
local prismatic = P.newPrismaticJoint(c, d, 0, 60, 1, 0)
local pulley = P.newPulleyJoint(a, b, 0, -100, 90, -100, 0, 0, 90, 0)
local gear = P.newGearJoint(revolute, prismatic)
for _, j in ipairs({distance, mouse, revolute, prismatic, pulley, gear}) do
	print(j:getType(), j:type(), j:typeOf("Joint"), j:getCollideConnected())
end
print("joint count", world:getJointCount())

print("distance")
print(f(distance:getLength(), distance:getFrequency(), distance:getDamping()))
distance:setLength(60)
distance:setFrequency(4)
distance:setDamping(0.5)
print(f(distance:getLength(), distance:getFrequency(), distance:getDamping()))
print(f(distance:getAnchors()))

print("mouse")
print(f(mouse:getMaxForce(), mouse:getTarget()))
print(f(mouse:getAnchors()))
mouse:setTarget(70, 80)
mouse:setMaxForce(5)
print(f(mouse:getMaxForce(), mouse:getTarget()))

print("revolute")
print(revolute:isLimitsEnabled(), revolute:isMotorEnabled(), f(revolute:getLimits()))
revolute:setLimits(-0.5, 0.3)
revolute:setLimitsEnabled(true)
revolute:setMotorEnabled(true)
revolute:setMotorSpeed(2)
revolute:setMaxMotorTorque(7)
print(revolute:isLimitsEnabled(), revolute:isMotorEnabled(), f(revolute:getLimits()))
print(f(revolute:getMotorSpeed(), revolute:getMaxMotorTorque(), revolute:getJointAngle(), revolute:getJointSpeed()))
revolute:setUpperLimit(1)
revolute:setLowerLimit(0.5)
print(f(revolute:getLowerLimit(), revolute:getUpperLimit()))

print("prismatic")
print(prismatic:isLimitsEnabled(), f(prismatic:getLimits()))
world:setMeter(60)
print(f(prismatic:getLimits()))
world:setMeter(30)
prismatic:setLimits(-30, 90)
print(f(prismatic:getLimits()))
prismatic:setUpperLimit(120)
prismatic:setLowerLimit(-60)
print(f(prismatic:getLowerLimit(), prismatic:getUpperLimit(), prismatic:getJointTranslation()))
prismatic:setMaxMotorForce(3)
prismatic:setMotorSpeed(-1)
print(f(prismatic:getMaxMotorForce(), prismatic:getMotorSpeed()))

print("pulley")
print(f(pulley:getGroundAnchors()))
print(f(pulley:getRatio(), pulley:getConstant(), pulley:getLength1(), pulley:getLength2()))
print(f(pulley:getMaxLengths()))
pulley:setMaxLengths()
print(f(pulley:getMaxLengths()))
pulley:setMaxLengths(0, 90)
print(f(pulley:getMaxLengths()))
pulley:setMaxLengths(60, 1000)
print(f(pulley:getMaxLengths()))
pulley:setConstant(300)
print(f(pulley:getConstant(), pulley:getMaxLengths()))
pulley:setRatio(2)
print(f(pulley:getRatio(), pulley:getConstant(), pulley:getMaxLengths()))
print(pulley:getCollideConnected())

print("gear")
print(f(gear:getRatio()))
gear:setRatio(-2)
print(f(gear:getRatio()))

print("rebuilds")
local count = world:getJointCount()
for _, j in ipairs({distance, mouse, revolute, prismatic, pulley, gear}) do
	j:setCollideConnected(true)
	local on = j:getCollideConnected()
	j:setCollideConnected(false)
	print(j:getType(), on, j:getCollideConnected())
end
-- The gear was rebuilt on the new revolute and prismatic joints: the world
-- steps with it.
world:update(1 / 60)
-- What each kind was set to survives its rebuild.
print(f(distance:getLength(), distance:getFrequency(), mouse:getMaxForce(), mouse:getTarget()))
print(f(revolute:getLimits()), revolute:isMotorEnabled(), f(revolute:getMotorSpeed()))
print(f(prismatic:getLimits()), f(pulley:getRatio(), pulley:getConstant()))
print(f(gear:getRatio()), "count kept", world:getJointCount() == count)

print("errors")
try("revolute lower above upper", revolute.setLimits, revolute, 1, 0)
try("revolute lower above kept upper", revolute.setLowerLimit, revolute, 2)
try("revolute upper below kept lower", revolute.setUpperLimit, revolute, 0)
try("revolute NaN", revolute.setLimits, revolute, 0 / 0, 1)
try("prismatic lower above upper", prismatic.setLimits, prismatic, 30, -30)
try("prismatic lower above kept upper", prismatic.setLowerLimit, prismatic, 150)
print("limits kept", f(revolute:getLimits()), f(prismatic:getLimits()))
try("same body", P.newRevoluteJoint, a, a, 0, 0)
local other = P.newWorld(-100, -100, 100, 100)
try("two worlds", P.newDistanceJoint, a, P.newBody(other, 0, 0, 1, 1), 0, 0, 1, 1)
try("pulley ratio 0", P.newPulleyJoint, a, b, 0, -100, 90, -100, 0, 0, 90, 0, 0)
try("pulley ratio negative", pulley.setRatio, pulley, -1)
print("ratio kept", f(pulley:getRatio()))
try("gear of a distance joint", P.newGearJoint, distance, revolute)
try("gear of a mouse joint", P.newGearJoint, mouse, revolute)
try("gear of a gear", P.newGearJoint, gear, revolute)
try("gear of one joint twice", P.newGearJoint, revolute, revolute)
local static = P.newBody(world, 0, 0)
try("gear on a static body", P.newGearJoint, P.newRevoluteJoint(a, static, 0, 0), prismatic)
try("not a body", P.newRevoluteJoint, a, revolute, 0, 0)
try("not a joint", P.newGearJoint, a, revolute)
try("missing number", P.newDistanceJoint, a, b, 0, 0, 1)
try("number out of range", revolute.setMotorSpeed, revolute, 1 / 0)
print("count after errors", world:getJointCount() == count + 1)

print("handles")
local spare = P.newDistanceJoint(c, d, 0, 60, 90, 60)
print("count", world:getJointCount() - count)
spare:destroy()
print("count", world:getJointCount() - count)
try("after destroy", spare.getLength, spare)
try("common method after destroy", spare.getAnchors, spare)
try("destroy again", spare.destroy, spare)
print("type after destroy", spare:type())

-- A joint keeps its bodies: their handles may go.
local e, g = body(0, 200), body(30, 200)
local kept = P.newDistanceJoint(e, g, 0, 200, 30, 200)
local bodies = world:getBodyCount()
e:destroy()
g:destroy()
e, g = nil, nil
collectgarbage()
collectgarbage()
print("bodies kept", world:getBodyCount() == bodies, f(kept:getLength()), f(kept:getAnchors()))
kept:destroy()
collectgarbage()
print("bodies gone with the joint", world:getBodyCount() == bodies - 2)

-- A gear keeps its joints: their handles may go, and the gear still works.
local h, i, k = body(0, 300), body(30, 300), body(60, 300)
local r1 = P.newRevoluteJoint(h, i, 30, 300)
local r2 = P.newRevoluteJoint(h, k, 60, 300)
local coupled = P.newGearJoint(r1, r2, 3)
local joints = world:getJointCount()
r1:destroy()
r2 = nil
collectgarbage()
collectgarbage()
print("joints kept", world:getJointCount() == joints, f(coupled:getRatio()))
world:update(1 / 60)
coupled = nil
collectgarbage()
collectgarbage()
print("joints gone with the gear", world:getJointCount() == joints - 3)

kivo.event.push("q")
