-- The physics API as a game sees it: worlds, bodies, shapes and their
-- filters, with every length converted through the world's meter.
local fixtures = require("fixtures")
local outcome = fixtures.outcome
local P = kivo.physics

-- Numbers rounded to two places, so every build prints the same.
local function r(...)
	local t = {}
	for i = 1, select("#", ...) do
		local v = select(i, ...)
		t[i] = type(v) == "number" and string.format("%.2f", v) or tostring(v)
	end
	return table.concat(t, " ")
end

print("-- world")
local w = P.newWorld(-1000, -1000, 1000, 1000)
print(r(w:getGravity()), w:getMeter(), w:isAllowSleep(), w:getBodyCount(), w:getJointCount())
local g = P.newWorld(0, 0, 800, 600, 0, 300)
print(r(g:getGravity()))
g:setMeter(60)
print(r(g:getGravity()))
print(P.newWorld(0, 0, 800, 600, 0, 0, 0):isAllowSleep(), P.newWorld(0, 0, 800, 600, 0, 0, false):isAllowSleep())
print(P.newWorld(0, 0, 1, 1, 0, 0, true, 45.9):getMeter())
for _, args in ipairs({{1, 2, 3}, {10, 0, 0, 10}, {0, 0, 10, 10, 0, 0, true, 0}, {0, 0, 10, 10, 0, 0, true, -3},
		{0, 0, 0 / 0, 10}, {0, 0, 1 / 0, 10}}) do
	print(outcome(P.newWorld, unpack(args)))
end
print(outcome(w.setMeter, w, 0), outcome(w.setMeter, w, 2 ^ 40), w:getMeter())

print("-- callbacks")
local f, gf = function() end, function() end
w:setCallbacks(f)
print(w:getCallbacks() == f, select(2, w:getCallbacks()))
w:setCallbacks(f, f, f, f)
w:setCallbacks(nil, gf)
local a, b, c, d = w:getCallbacks()
print(a, b == gf, c == f, d == f)
print(outcome(w.setCallbacks, w))
print(outcome(w.setCallbacks, w, f, f, f, f, f))
w:setCallbacks(nil, nil, nil, nil)

print("-- bodies")
local body = P.newBody(w, 60, 90)
print(r(body:getPosition()), r(body:getMass()), body:isStatic(), body:isDynamic(), w:getBodyCount())
body:setPosition(300, 150)
body:setAngle(1)
body:setX(30)
print(r(body:getX(), body:getY(), body:getAngle()))
body:setAngle(math.pi)
print(r(body:getAngle()))
body:setMass(0, 0, 2, 1)
print(r(body:getMass(), body:getInertia()), body:isDynamic())
body:setLinearVelocity(30, 0)
w:setMeter(60)
print(r(body:getLinearVelocity()))
w:setMeter(30)
print(outcome(body.applyForce, body, 1, 2, 3), outcome(body.applyImpulse, body, 1))
local wx, wy = body:getWorldPoint(10, 20)
print(r(body:getLocalPoint(wx, wy)))
body:setFixedRotation(true)
print(body:getFixedRotation(), r(body:getInertia(), body:getMass()))
body:setFixedRotation(false)
print(r(body:getInertia()))
-- The inertia is about the centre of mass, wherever that is.
body:setMass(30, 0, 2, 5)
print(r(body:getInertia(), body:getLocalCenter()))
body:setMass(0, 0, 0, 0)
print(body:isStatic(), r(body:getMass()))

print("-- shapes")
local ball = P.newBody(w, 0, 0)
local circle = P.newCircleShape(ball, 10, 20, 15)
print(r(circle:getRadius(), circle:getLocalCenter()), circle:getType(), circle:typeOf("Shape"))
print(outcome(P.newCircleShape, ball, 1, 2))
print(r(circle:getFriction(), circle:getRestitution(), circle:getDensity()), circle:getCategory(), circle:getMask(), circle:getGroupIndex(), circle:isSensor())
-- A shape keeps the body's mass as it was; the densities count when asked.
print(r(ball:getMass()), ball:isStatic())
ball:setMassFromShapes()
print(r(ball:getMass()), ball:isDynamic(), r(ball:getLocalCenter()))
for _, args in ipairs({{0}, {-5}, {0 / 0}, {1e300}, {0.001}}) do
	print(outcome(P.newCircleShape, ball, unpack(args)))
end

local ground = P.newBody(P.newWorld(-1000, -1000, 1000, 1000, 0, 0, true, 50), 0, 0)
local square = P.newPolygonShape(ground, 0, 0, 100, 0, 100, 100, 0, 100, 50, 50)
print(r(square:getPoints()))
print(r(P.newPolygonShape(ground, 0, 100, 100, 100, 100, 0, 0, 0):getPoints()))
print(outcome(P.newPolygonShape, ground, 0, 0, 1, 1, 2, 2, 3, 3))
print(outcome(P.newPolygonShape, ground, 5, 5, 5, 5, 5, 5, 5, 5))
-- Three points keep their order when they run counter-clockwise (y up)
-- and are turned around when they run clockwise.
print(r(P.newPolygonShape(ground, 0, 0, 100, 0, 0, 100):getPoints()))
print(r(P.newPolygonShape(ground, 0, 0, 0, 100, 100, 0):getPoints()))
print(outcome(P.newPolygonShape, ground, 0, 0, 50, 50, 100, 100))
print(r(P.newPolygonShape(ground, 99, 0, 0, 100, 0, 0, 100):getPoints()))
local many = {}
for i = 0, 9 do
	many[#many + 1] = 100 * math.cos(i * math.pi / 5)
	many[#many + 1] = 100 * math.sin(i * math.pi / 5)
end
print(outcome(P.newPolygonShape, ground, unpack(many)))
print(outcome(P.newPolygonShape, ground, 0, 0, 1, 0))
print(outcome(P.newPolygonShape, ground, 0, 0, 1, 0, "x", 1))

local rect = P.newRectangleShape(body, 60, 30)
body:setPosition(0, 0)
body:setAngle(0)
print(r(rect:getBoundingBox()))
print(outcome(P.newRectangleShape, body, 1, 2, 3, 4), outcome(P.newRectangleShape, body, 0, 10), outcome(P.newRectangleShape, body, 10, -1))
print(r(P.newRectangleShape(body, 30, 0, 20, 10, math.pi / 2):getPoints()))

print("-- filters")
rect:setMask(2, 3)
print(rect:getMask())
print(select(2, rect:getFilterData()))
rect:setMask()
print(select(2, rect:getFilterData()))
print(outcome(rect.setCategory, rect, 0), outcome(rect.setCategory, rect, 17), outcome(rect.setCategory, rect, 0 / 0))
rect:setCategory(16)
print(rect:getFilterData())
rect:setCategory(1, 3, 3)
print(rect:getCategory())
rect:setFilterData(1, 65535, -1)
print(rect:getGroupIndex(), rect:getFilterData())
rect:setFilterData(0x12345, -1, 0x18000)
print(rect:getFilterData())
print(outcome(rect.setFilterData, rect, 1, 2, 1 / 0), outcome(rect.setGroupIndex, rect, 2 ^ 40))
rect:setGroupIndex(-2)
print(rect:getGroupIndex())

print("-- queries")
print(rect:testPoint(0, 0), rect:testPoint(29, 14), rect:testPoint(31, 0))
local fraction, nx, ny = rect:testSegment(-100, 0, 0, 0)
print(fraction > 0 and fraction < 1, r(nx, ny + 0, math.sqrt(nx * nx + ny * ny)))
print(select("#", rect:testSegment(-100, 100, 100, 100)))
print(outcome(rect.testSegment, rect, 1, 2, 3), outcome(rect.testSegment, rect, 1, 2, 3, 0 / 0))

print("-- user data")
local t = {}
rect:setData(t)
print(rect:getData() == t)
rect:setData(nil)
print(rect:getData())
print(outcome(rect.setData, rect), outcome(rect.setData, rect, 1, 2), outcome(rect.getData, rect, 1))
print(rect:getBody():getX(), rect:getBody() ~= rect:getBody(), rect:getBody():type())

function kivo.run()
end
