-- Bodies whose physics a frame on the handheld pays for, counted by
-- bench/armel_physics.sh. KIVO_BENCH_SCENE holds the kind of body
-- (circle: radius 6 pixels; box: 12x12; polygon: a hexagon 14 across),
-- what they do, how many there are, and optionally the solver's velocity
-- and position iterations (default the world's 10 and 10):
--   resting  in a row on a floor, a gap between each two, asleep once
--            they have settled (half a second after they stop)
--   awake    the same row, not allowed to sleep: one contact each with
--            the floor, solved every step
--   moving   flying without gravity, each its own way, on a grid wide
--            enough that none meets another in the frames counted
-- e.g. KIVO_BENCH_SCENE="box awake 40 8 3". Every frame steps the world
-- once by 1/60 s and draws nothing, so a frame's instructions less those
-- of the same scene with no bodies are the bodies' physics.
local P = kivo.physics
local kind, state, count, velocity, position =
	string.match(os.getenv("KIVO_BENCH_SCENE") or "", "^(%a+) (%a+) (%d+) ?(%d*) ?(%d*)$")
local kinds = { circle = true, box = true, polygon = true }
local states = { resting = true, awake = true, moving = true }
if not (kinds[kind] and states[state]) then
	-- Said and ended at once: the error screen would wait for a quit that
	-- no one gives, and the counting run would never end.
	print("KIVO_BENCH_SCENE must be \"<kind> <state> <count> [velocity position]\"")
	os.exit(2)
end
count = tonumber(count)

local world
local keep = {}

local function shape(body)
	if kind == "circle" then
		return P.newCircleShape(body, 6)
	elseif kind == "box" then
		return P.newRectangleShape(body, 12, 12)
	end
	return P.newPolygonShape(body, -7, 0, -3.5, -6, 3.5, -6, 7, 0, 3.5, 6, -3.5, 6)
end

local function add(x, y)
	local body = P.newBody(world, x, y)
	local s = shape(body)
	body:setMassFromShapes()
	table.insert(keep, { body, s })
	return body
end

function kivo.load()
	local gravity = state == "moving" and 0 or 300
	world = P.newWorld(-4000, -4000, 4000, 4000, 0, gravity)
	if velocity ~= "" then
		world:setIterations(tonumber(velocity), tonumber(position))
	end
	local floor = P.newBody(world, 0, 200)
	table.insert(keep, { floor, P.newRectangleShape(floor, 8000, 20) })
	for i = 0, count - 1 do
		if state == "moving" then
			local b = add((i % 20) * 60 - 600, math.floor(i / 20) * 60 - 600)
			b:setLinearVelocity(20 + i % 7, 10 - i % 5)
			b:setAngularVelocity(1)
		else
			local b = add(i * 16 - count * 8, 183)
			b:setAllowSleeping(state ~= "awake")
		end
	end
end

function kivo.update()
	world:update(1 / 60)
end
