-- Seeded random calls with hostile arguments into every physics function
-- and method: the process must survive them all, each call either working
-- or raising a Lua error.
local P = kivo.physics

-- A fixed linear congruential generator, the same on every build.
local seed = 12345
local function random(n)
	seed = (seed * 1103515245 + 12345) % 2147483648
	return seed % n + 1
end

local hostile = {
	0 / 0, 1 / 0, -1 / 0, 0, -0.0, -1, 1, 0.5, -0.5, 2, 3, 7, 16, 17, 30, 100, -100, 1e-40, 1e-7,
	1e9, -1e9, 1e10, 1e11, 1e30, -1e30, 3.5e38, 1e300, -1e300, 2 ^ 31, -2 ^ 31 - 1, 2 ^ 53,
	"x", "10", true, false, {}, function() end,
}

local worlds, bodies, shapes, contacts = {}, {}, {}, {}

local function pick(list)
	return list[random(#list)]
end

-- Any value: mostly numbers, sometimes handles of the wrong kind, or none.
local function value()
	local k = random(10)
	if k <= 5 then return pick(hostile) end
	if k == 6 then return random(400) - 200 end
	if k == 7 and #bodies > 0 then return pick(bodies) end
	if k == 8 and #shapes > 0 then return pick(shapes) end
	if k == 9 and #worlds > 0 then return pick(worlds) end
	return nil
end

local function args(n)
	local t = {}
	for i = 1, n do t[i] = value() end
	return t
end

local function methods(object)
	local names = {}
	for name, f in pairs(getmetatable(object)) do
		if type(f) == "function" and name ~= "__gc" and name:sub(1, 2) ~= "__" then
			names[#names + 1] = name
		end
	end
	table.sort(names)
	return names
end

-- A world with a floor and something on it keeps every kind of object in play.
local function newScene()
	local w = P.newWorld(-500, -500, 500, 500, 0, 300)
	worlds[#worlds + 1] = w
	local floor = P.newBody(w, 0, 200)
	shapes[#shapes + 1] = P.newRectangleShape(floor, 600, 20)
	for i = 1, 3 do
		local b = P.newBody(w, i * 30, 150)
		bodies[#bodies + 1] = b
		shapes[#shapes + 1] = P.newCircleShape(b, 10)
		shapes[#shapes + 1] = P.newPolygonShape(b, 0, 0, 20, 0, 20, 20, 0, 25, 10, 30)
		b:setMassFromShapes()
	end
	bodies[#bodies + 1] = floor
	local function keep(a, b, contact) contacts[#contacts + 1] = contact end
	w:setCallbacks(keep, keep, keep)
	return w
end

newScene()
newScene()

local constructors = {"newWorld", "newBody", "newCircleShape", "newRectangleShape", "newPolygonShape"}
local calls, failures = 0, 0
local function try(f, ...)
	calls = calls + 1
	local ok, result = pcall(f, ...)
	if not ok then
		failures = failures + 1
	end
	return ok, result
end

for round = 1, 4000 do
	local k = random(12)
	if k == 1 then
		local name = pick(constructors)
		local a = args(random(12) - 1)
		if random(2) == 1 then a[1] = (name == "newWorld" or name == "newBody") and pick(worlds) or pick(bodies) end
		local ok, made = try(P[name], unpack(a, 1, table.maxn(a)))
		if ok and type(made) == "userdata" then
			if made:typeOf("World") then worlds[#worlds + 1] = made
			elseif made:typeOf("Body") then bodies[#bodies + 1] = made
			else shapes[#shapes + 1] = made end
		end
	elseif k == 2 then
		try(pick(worlds).update, pick(worlds), pick({1 / 60, 1 / 60, 0, 1, value()}))
	else
		local pool = ({bodies, shapes, worlds, contacts})[random(4)]
		if #pool > 0 then
			local object = pick(pool)
			local name = pick(methods(object))
			local a = args(random(6) - 1)
			try(object[name], object, unpack(a, 1, table.maxn(a)))
		end
	end
	if round % 500 == 0 then
		collectgarbage()
		if #worlds < 6 then newScene() end
	end
end

print("calls", calls, "survived")

function kivo.run()
end
