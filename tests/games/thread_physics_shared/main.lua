-- One world stepped and changed by two threads at once: this state and a
-- worker each step it, add and remove bodies, shapes and joints, and move
-- its bodies, many times over. Every call on the world waits for the other
-- thread's, so neither sees it half changed.
-- Fewer rounds under the emulator, where two threads taking turns at one
-- lock are slow.
local emulated = (os.getenv("KIVO_RUN") or "") ~= ""
local ROUNDS = emulated and 300 or 1000
local P = kivo.physics
local main = kivo.thread.getThread()
local world = P.newWorld(-2000, -2000, 2000, 2000, 0, 300)
local floor = P.newBody(world, 0, 200)
P.newRectangleShape(floor, 800, 20)
local pile = {}
for i = 1, 20 do
	local b = P.newBody(world, (i % 10) * 22 - 100, 150 - math.floor(i / 10) * 22)
	P.newRectangleShape(b, 20, 20)
	b:setMassFromShapes()
	pile[i] = b
end
local touches = 0
-- The callbacks run after the step, in this state, and call into the world
-- themselves.
world:setCallbacks(function(a, b, contact)
	local x, y = contact:getPosition()
	world:queryBoundingBox(x - 5, y - 5, x + 5, y + 5, function(shape)
		shape:getData()
	end)
	pile[1]:getLinearVelocity()
	world:getBodyCount()
	touches = touches + 1
end, function(a, b, contact)
	contact:getNormal()
end)

local worker = kivo.thread.newThread("stepper", "worker.lua")
worker:start()
worker:send("world", world)
worker:send("body", pile[1])
worker:send("rounds", ROUNDS)

for round = 1, ROUNDS do
	world:update(1 / 60)
	local b = P.newBody(world, round % 200 - 100, -100)
	local s = P.newCircleShape(b, 5)
	b:setMassFromShapes()
	local j = P.newDistanceJoint(b, pile[round % 20 + 1], 0, 0, 0, 0)
	j:setLength(30)
	pile[round % 20 + 1]:applyImpulse(0, -1)
	j:destroy()
	s:destroy()
	b:destroy()
	P.newCircleShape(P.newBody(world, 50, -200, 1, 1), 4)
	if round % 50 == 0 then
		collectgarbage()
	end
end
print("main done", main:demand("done") == ROUNDS)
print("worker's ray met shapes", main:receive("hits"))
worker:wait()
print("worker error", worker:receive("error"))
collectgarbage()
print("bodies", world:getBodyCount(), "joints", world:getJointCount())
print("touched", touches > 0)

function kivo.run()
end
