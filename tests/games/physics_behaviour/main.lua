-- What the simulation does, checked within tolerances so that every build
-- prints the same: falling, bouncing, resting, filters, freezing, and the
-- contact callbacks' shapes, order and units.
local P = kivo.physics
local STEP = 1 / 60

local function check(name, ok, detail)
	print(name, ok and "ok" or ("FAIL " .. tostring(detail)))
end

local function near(a, b, tolerance)
	return math.abs(a - b) <= tolerance
end

local function run(world, seconds)
	for _ = 1, math.floor(seconds / STEP + 0.5) do
		world:update(STEP)
	end
end

-- A world 30 pixels to the meter with gravity 10 m/s^2 downwards and a
-- floor whose top is at y = 300.
local function scene(sleep)
	local w = P.newWorld(-2000, -2000, 2000, 2000, 0, 300, sleep)
	local floor = P.newBody(w, 0, 310)
	local floorShape = P.newRectangleShape(floor, 2000, 20)
	return w, floor, floorShape
end

local function ball(w, x, y, radius)
	local b = P.newBody(w, x, y)
	local s = P.newCircleShape(b, radius or 10)
	b:setMassFromShapes()
	return b, s
end

do
	-- One second of free fall: y = g t^2 / 2 = 150 pixels (the solver's
	-- semi-implicit steps give 152.5).
	local w = P.newWorld(-2000, -2000, 2000, 2000, 0, 300, false)
	local b = ball(w, 0, 0)
	run(w, 1)
	check("fall distance", near(b:getY(), 150, 150 * 0.03), b:getY())
	local _, vy = b:getLinearVelocity()
	check("fall speed", near(vy, 300, 300 * 0.03), vy)
	-- The meter converts: the same fall reads twice as far at 60.
	w:setMeter(60)
	check("fall at meter 60", near(b:getY(), 2 * 152.5, 1), b:getY())
end

do
	local w, _, floorShape = scene(false)
	floorShape:setRestitution(1)
	local b, s = ball(w, 0, 100)
	s:setRestitution(1)
	local bounced, lowest, peak = false, 0, 1e9
	for _ = 1, 240 do
		w:update(STEP)
		local _, vy = b:getLinearVelocity()
		if b:getY() > lowest then lowest = b:getY() end
		if vy < 0 then bounced = true end
		if bounced then peak = math.min(peak, b:getY()) end
	end
	check("ball bounces", bounced, lowest)
	check("bounce height", near(peak, 100, 12), peak)
end

do
	local w = scene(true)
	local boxes = {}
	for i = 1, 5 do
		local b = P.newBody(w, 0, 300 - 20 * i + 10)
		boxes[i] = {b, P.newRectangleShape(b, 20, 20)}
		b:setMassFromShapes()
	end
	run(w, 6)
	local asleep, still = true, true
	for i, pair in ipairs(boxes) do
		local b = pair[1]
		asleep = asleep and b:isSleeping()
		still = still and near(b:getY(), 300 - 20 * i + 10, 2) and near(b:getX(), 0, 1)
	end
	check("stack rests", still)
	check("stack sleeps", asleep)
end

do
	local w, _, floorShape = scene(false)
	floorShape:setCategory(2)
	local kept = ball(w, 0, 250)
	local passing, passingShape = ball(w, 50, 250)
	passingShape:setMask(2)
	-- Two shapes of one negative group never collide, whatever their masks.
	local a, as = ball(w, 100, 250)
	local b, bs = ball(w, 100, 200)
	as:setGroupIndex(-1)
	bs:setGroupIndex(-1)
	local c, cs = ball(w, 150, 250)
	local d, ds = ball(w, 150, 200)
	cs:setGroupIndex(3)
	ds:setGroupIndex(3)
	cs:setMask(1)
	ds:setMask(1)
	run(w, 2)
	check("mask keeps", near(kept:getY(), 290, 2), kept:getY())
	check("mask lets through", passing:getY() > 400, passing:getY())
	check("negative group passes", near(a:getY(), 290, 2) and near(b:getY(), 290, 2), b:getY())
	check("positive group collides", near(c:getY(), 290, 2) and near(d:getY(), 270, 2), d:getY())
end

do
	-- Leaving the world's box freezes a body: it stops and stays put.
	local w = P.newWorld(-100, -100, 100, 100, 0, 300)
	local b = ball(w, 0, 0)
	local inside = ball(w, 0, -50)
	inside:setLinearVelocity(0, -300)
	inside:setPosition(0, 0)
	check("not frozen", not b:isFrozen())
	run(w, 2)
	check("frozen", b:isFrozen())
	local x, y = b:getPosition()
	local vx, vy = b:getLinearVelocity()
	run(w, 1)
	check("frozen stays", b:getY() == y and vx == 0 and vy == 0, y)
	check("bodies counted", w:getBodyCount() == 3, w:getBodyCount())
end

do
	-- Contact callbacks: the shapes' data in the pair's order, points in
	-- pixels, normals as long as the meter, then the remove when apart.
	local w, _, floorShape = scene(false)
	floorShape:setData("floor")
	local b, s = ball(w, 0, 250)
	s:setData("ball")
	local events = {}
	local function record(kind)
		return function(a, bb, contact)
			local x, y = contact:getPosition()
			local nx, ny = contact:getNormal()
			events[#events + 1] = {kind = kind, a = a, b = bb, x = x, y = y, length = math.sqrt(nx * nx + ny * ny),
				separation = contact:getSeparation(), friction = contact:getFriction(), restitution = contact:getRestitution()}
		end
	end
	w:setCallbacks(record("add"), record("persist"), record("remove"))
	run(w, 1)
	local first = events[1]
	check("add first", first and first.kind == "add", first and first.kind)
	check("pair data", first and ((first.a == "floor" and first.b == "ball") or (first.a == "ball" and first.b == "floor")),
		first and (tostring(first.a) .. "," .. tostring(first.b)))
	check("point in pixels", first and near(first.y, 300, 3) and near(first.x, 0, 1), first and first.y)
	check("normal length is the meter", first and near(first.length, 30, 0.01), first and first.length)
	check("mixed friction", first and near(first.friction, 0.5, 1e-6) and near(first.restitution, 0.1, 1e-6))
	-- The ball may bounce off once; each touch is one add, persists while
	-- it lasts, and a remove when it ends.
	local adds, persists, removes, touching, ordered = 0, 0, 0, false, true
	for _, e in ipairs(events) do
		if e.kind == "add" then
			adds = adds + 1
			ordered = ordered and not touching
			touching = true
		elseif e.kind == "persist" then
			persists = persists + 1
			ordered = ordered and touching
		else
			removes = removes + 1
			ordered = ordered and touching
			touching = false
		end
	end
	check("adds, persists, removes in order", ordered and touching and adds == removes + 1 and persists > 10,
		adds .. " " .. persists .. " " .. removes)
	events = {}
	b:setPosition(0, 0)
	w:update(STEP)
	check("remove when apart", #events == 1 and events[1].kind == "remove", #events)
	-- A sensor reports its touch without a collision.
	events = {}
	local sensorBody, sensor = ball(w, 0, 290)
	sensor:setSensor(true)
	sensor:setData("sensor")
	w:update(STEP)
	check("sensor add", #events >= 1 and events[1].kind == "add", #events)
	sensorBody:setPosition(500, -500)
	events = {}
	w:update(STEP)
	check("sensor remove", #events >= 1 and events[1].kind == "remove", #events)
end

do
	-- With only add set, nothing else is called; with none, nothing at all.
	local w = scene(false)
	local calls = 0
	ball(w, 0, 280)
	run(w, 0.5)
	w:setCallbacks(function() calls = calls + 1 end)
	local b = ball(w, 40, 280)
	run(w, 0.5)
	check("only adds", calls == 1, calls)
	b:setPosition(1000, -1000)
	run(w, 0.1)
	check("no removes without the slot", calls == 1, calls)
end

function kivo.run()
end
