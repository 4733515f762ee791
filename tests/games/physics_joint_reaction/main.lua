-- A body hanging still from a revolute joint pulls on it with its weight,
-- whatever the time step the world is updated with: the joint turns the
-- library's impulses into forces with the world's own last step.
local P = kivo.physics

local function hangingPull(dt)
	local world = P.newWorld(-1000, -1000, 1000, 1000, 0, 300)
	local ground = P.newBody(world, 0, 0, 0)
	local bob = P.newBody(world, 0, 0, 2)
	local joint = P.newRevoluteJoint(ground, bob, 0, 0)
	for _ = 1, math.floor(1 / dt) do
		world:update(dt)
	end
	local fx, fy = joint:getReactionForce()
	return fy
end

-- Weight: mass 2 times gravity 10 physics units per second squared.
for _, dt in ipairs({1 / 60, 1 / 30, 1 / 120}) do
	local fy = hangingPull(dt)
	print(string.format("step 1/%d: pull %.0f", math.floor(1 / dt + 0.5), math.abs(fy)))
end
kivo.event.push("q")
