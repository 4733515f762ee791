-- Handles that outlive what they name, and callbacks that change the world
-- under their feet: each gives a Lua error or nil user data, never a crash.
local fixtures = require("fixtures")
local outcome = fixtures.outcome
local P = kivo.physics
local STEP = 1 / 60

-- Floors stay referenced, so collecting garbage never takes them away.
local floors = {}

local function scene()
	local w = P.newWorld(-2000, -2000, 2000, 2000, 0, 300)
	local floor = P.newBody(w, 0, 310)
	local floorShape = P.newRectangleShape(floor, 2000, 20)
	floorShape:setData("floor")
	floors[#floors + 1] = floorShape
	return w, floor, floorShape
end

local function ball(w, x, y, data)
	local b = P.newBody(w, x, y)
	local s = P.newCircleShape(b, 10)
	s:setData(data)
	b:setMassFromShapes()
	return b, s
end

print("-- destroy")
do
	local w = scene()
	local b, s = ball(w, 0, 0)
	print(w:getBodyCount())
	b:destroy()
	print(outcome(b.getX, b), outcome(b.destroy, b), w:getBodyCount())
	-- The shape still holds the body; it leaves when the shape goes too.
	local body = s:getBody()
	print(body:getY())
	body:destroy()
	s:destroy()
	print(outcome(s.getRadius, s), outcome(s.getData, s), outcome(s.destroy, s))
	collectgarbage()
	collectgarbage()
	print(w:getBodyCount())
	print(outcome(P.newCircleShape, b, 5))
end

print("-- contacts kept")
do
	local w = scene()
	local kept
	w:setCallbacks(function(a, b, contact) kept = contact end)
	local b, s = ball(w, 0, 291)
	w:update(STEP)
	print(kept ~= nil, outcome(kept.getPosition, kept), outcome(kept.getSeparation, kept), outcome(kept.getNormal, kept, 1))
end

print("-- shapes destroyed while contacts are queued")
do
	local w, _, floorShape = scene()
	local seen = {}
	w:setCallbacks(nil, nil, function(a, b) seen[#seen + 1] = tostring(a) .. "," .. tostring(b) end)
	local b, s = ball(w, 0, 291, "ball")
	w:update(STEP)
	s:destroy()
	collectgarbage()
	w:update(STEP)
	print(table.concat(seen, " "))
	-- One callback destroys the other shape of the pair still queued.
	seen = {}
	local c, cs = ball(w, 100, 291, "first")
	local d, ds = ball(w, 115, 291, "second")
	local shapes = {first = cs, second = ds}
	w:update(STEP)
	w:setCallbacks(nil, function(a, b)
		seen[#seen + 1] = tostring(a) .. "," .. tostring(b)
		for k, v in pairs(shapes) do
			v:destroy()
			shapes[k] = nil
		end
	end)
	w:update(STEP)
	print(table.concat(seen, " "))
end

print("-- callbacks that raise")
do
	local w = scene()
	local calls = 0
	w:setCallbacks(function(a, b, contact)
		calls = calls + 1
		error("boom " .. tostring(a) .. " " .. tostring(b))
	end, function() calls = calls + 100 end)
	ball(w, 0, 291, "one")
	ball(w, 100, 291, "two")
	print(outcome(w.update, w, STEP), calls)
	-- Nothing stays queued: the next step starts afresh.
	w:setCallbacks(nil, function() calls = calls + 1 end)
	w:update(STEP)
	print(calls)
end

print("-- callbacks that change the world")
do
	local w = scene()
	local made = {}
	local victim, victimShape = ball(w, 0, 291, "victim")
	w:setCallbacks(function(a, b)
		if victimShape then
			victimShape:destroy()
			victim:destroy()
			victimShape, victim = nil, nil
			made[#made + 1] = {ball(w, 500, 291, "new")}
		end
	end)
	w:update(STEP)
	collectgarbage()
	w:update(STEP)
	print(#made, w:getBodyCount())
	w:setCallbacks(function() w:update(STEP) end)
	ball(w, -500, 291)
	print(outcome(w.update, w, STEP))
	w:setCallbacks(function() w:setCallbacks() end)
	ball(w, -300, 291)
	print(outcome(w.update, w, STEP))
	-- A callback that empties its own slot ends the pass.
	local count = 0
	w:setCallbacks(function() count = count + 1; w:setCallbacks(nil) end)
	ball(w, 300, 291)
	ball(w, 400, 291)
	w:update(STEP)
	print(count)
end

print("-- a world collected while its bodies live")
do
	local b, s = ball(P.newWorld(-100, -100, 100, 100), 0, 0, "lonely")
	collectgarbage()
	collectgarbage()
	print(b:getY(), s:getData(), s:getBody():getMass() > 0)
	b:setPosition(10, 10)
	print(b:getX())
end

print("-- released handles")
do
	local w = scene()
	local b, s = ball(w, 0, 0)
	s:__gc()
	print(outcome(s.getType, s), outcome(P.newBody, w, 0, 0, 1, 1) ~= nil)
	w:__gc()
	print(outcome(w.update, w, STEP), outcome(P.newBody, w), b:getX())
end

function kivo.run()
end
