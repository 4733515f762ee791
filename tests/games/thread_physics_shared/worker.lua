-- Steps and changes the world it is given, as the main state does.
local self = kivo.thread.getThread()
local main = kivo.thread.getThread("main")
require("kivo.physics")
local P = kivo.physics
local world = self:demand("world")
local body = self:demand("body")
local rounds = self:demand("rounds")
local hits = 0
for round = 1, rounds do
	world:update(1 / 60)
	-- Queries hold the lock while they look, not while their callbacks
	-- run, which call into the world themselves.
	world:rayCast(-300, 180, 300, 180, function(shape)
		shape:getBody():getX()
		hits = hits + 1
		return 1
	end)
	world:queryBoundingBox(-300, -300, 300, 300, function(shape)
		shape:getBoundingBox()
		return round % 3 ~= 0
	end)
	local b = P.newBody(world, 100 - round % 200, -150)
	local s = P.newRectangleShape(b, 8, 8)
	s:setData(round)
	b:setMassFromShapes()
	local j = P.newRevoluteJoint(b, body, 0, 0)
	-- Rebuilds the library joint.
	j:setCollideConnected(round % 2 == 0)
	j:getReactionForce()
	b:setPosition(round % 50, -120)
	body:getLinearVelocity()
	world:getBodyCount()
	j:destroy()
	s:destroy()
	b:destroy()
	-- Left to the collector, whose finalisers take the world's lock while
	-- the main state may be stepping or in a callback.
	P.newCircleShape(P.newBody(world, -50, -200, 1, 1), 4)
	if round % 50 == 0 then
		collectgarbage()
	end
end
main:send("hits", hits > 0)
main:send("done", rounds)
