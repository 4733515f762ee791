-- Hostile numbers and values into every joint constructor, setter and query,
-- with the world stepping in between: every call returns or raises a Lua
-- error, and the process survives. The sequence is seeded, so a failure
-- repeats.

local P = kivo.physics
math.randomseed(1234)

local world = P.newWorld(-3000, -3000, 3000, 3000, 0, 300)
local bodies = {P.newBody(world, 0, 0)}
for i = 1, 5 do
	local b = P.newBody(world, i * 40, i * 20, 1, 1)
	P.newCircleShape(b, 15)
	bodies[#bodies + 1] = b
end
P.newRectangleShape(bodies[1], 0, 300, 2000, 20)

local joints = {}
local numbers = {0 / 0, 1 / 0, -1 / 0, 0, -0, -1, 1, 0.5, 2, 100, -100, 1e10, -1e10, 1e11,
	1e30, -1e30, 1e-30, 2 ^ 31, 2 ^ 53, 1e308}

local function value()
	local r = math.random(10)
	if r <= 7 then
		return numbers[math.random(#numbers)]
	elseif r == 8 then
		return bodies[math.random(#bodies)]
	elseif r == 9 and #joints > 0 then
		return joints[math.random(#joints)]
	end
	local others = {"x", true, {}, nil}
	return others[math.random(4)]
end

local function args(n)
	local t = {}
	for i = 1, n do
		t[i] = value()
	end
	return t
end

local constructors = {
	{"newDistanceJoint", 6}, {"newMouseJoint", 3}, {"newRevoluteJoint", 4},
	{"newPrismaticJoint", 6}, {"newPulleyJoint", 11}, {"newGearJoint", 3},
}

-- Sensible arguments most of the time, so that joints exist to be abused.
local function sane(name)
	local a, b = bodies[math.random(2, #bodies)], bodies[math.random(#bodies)]
	if name == "newMouseJoint" then
		return {a, math.random(-100, 100), math.random(-100, 100)}
	elseif name == "newGearJoint" then
		return {joints[math.random(math.max(#joints, 1))], joints[math.random(math.max(#joints, 1))], value()}
	elseif name == "newPulleyJoint" then
		return {a, b, 0, -100, 100, -100, a:getX(), a:getY(), b:getX(), b:getY(), math.random(1, 3)}
	end
	return {b, a, a:getX(), a:getY(), b:getX() + 1, b:getY()}
end

local function methods(joint)
	local list = {}
	for name, f in pairs(getmetatable(joint)) do
		if type(name) == "string" and type(f) == "function" and name ~= "__gc" and name ~= "destroy" then
			list[#list + 1] = name
		end
	end
	table.sort(list)
	return list
end

local calls, errors = 0, 0
local function call(f, list)
	calls = calls + 1
	local ok, result = pcall(f, unpack(list, 1, 12))
	if not ok then
		errors = errors + 1
	end
	return ok, result
end

for round = 1, 3000 do
	local r = math.random(100)
	if r <= 15 then
		local c = constructors[math.random(#constructors)]
		local list = math.random(2) == 1 and sane(c[1]) or args(c[2])
		local ok, joint = call(P[c[1]], list)
		if ok then
			joints[#joints + 1] = joint
		end
	elseif r <= 17 and #joints > 0 then
		table.remove(joints, math.random(#joints)):destroy()
	elseif r <= 22 then
		call(world.update, {world, 1 / 60})
	elseif #joints > 0 then
		local joint = joints[math.random(#joints)]
		local list = methods(joint)
		local name = list[math.random(#list)]
		local a = args(math.random(0, 3))
		table.insert(a, 1, joint)
		call(joint[name], a)
	end
	if round % 500 == 0 then
		collectgarbage()
	end
end

print("calls", calls > 2500, "some refused", errors > 0)
joints = nil
collectgarbage()
collectgarbage()
print("joints left", world:getJointCount())
kivo.event.push("q")
