-- Physics playground: a tower of boxes, a chain swinging a heavy ball into
-- it, a seesaw on a hinge, and balls that keep dropping in. Every new
-- contact flashes the two shapes and throws a spark where they touched.
--
-- Shows bodies with circle and box shapes, revolute joints (the chain and
-- the seesaw's hinge), a mouse joint for dragging, and the world's contact
-- callbacks, which arrive after each step with the two shapes' data.
--
-- Controls: drag any body with the mouse; space drops a ball; r rebuilds
-- the scene; escape quits.

local P = kivo.physics
local STEP = 1 / 60
local MAX_BALLS = 24
local BALL_COLOURS = { { 240, 90, 80 }, { 90, 200, 240 }, { 250, 210, 80 } }

local world, things, balls, sparks, grab
local contacts = 0
local accumulator = 0
local dropClock = 0

-- Everything drawn is a "thing": a body, its shape and how to draw it. The
-- thing is also the shape's data, so the contact callback gets it back.
local function addThing(body, shape, colour)
	local thing = { body = body, shape = shape, colour = colour, flash = 0 }
	shape:setData(thing)
	table.insert(things, thing)
	return thing
end

local function box(x, y, w, h, colour, static)
	local body = P.newBody(world, x, y)
	local shape = P.newRectangleShape(body, w, h)
	if not static then
		body:setMassFromShapes()
	end
	return addThing(body, shape, colour)
end

local function ball(x, y, radius, colour)
	local body = P.newBody(world, x, y)
	local shape = P.newCircleShape(body, radius)
	shape:setRestitution(0.4)
	body:setMassFromShapes()
	return addThing(body, shape, colour)
end

local function removeThing(thing)
	for i, t in ipairs(things) do
		if t == thing then
			table.remove(things, i)
			break
		end
	end
	thing.body:destroy()
end

local function dropBall()
	if #balls >= MAX_BALLS then
		removeThing(table.remove(balls, 1))
	end
	local colour = BALL_COLOURS[math.random(#BALL_COLOURS)]
	table.insert(balls, ball(math.random(150, 300), -10, math.random(5, 9), colour))
end

-- New contacts only: a flash and a spark at the point, pushed out along
-- the normal. The contact is only valid during the callback, so what is
-- needed is copied out of it here.
local function onAdd(a, b, contact)
	contacts = contacts + 1
	if a then a.flash = 0.2 end
	if b then b.flash = 0.2 end
	if #sparks < 60 then
		local x, y = contact:getPosition()
		local nx, ny = contact:getNormal()
		local length = math.sqrt(nx * nx + ny * ny)
		if length > 0 then
			nx, ny = nx / length, ny / length
		end
		table.insert(sparks, { x = x, y = y, vx = -nx * 40 + math.random(-20, 20), vy = -ny * 40 - 30, life = 0.4 })
	end
end

local function build()
	world = P.newWorld(-400, -400, 720, 640, 0, 300)
	world:setCallbacks(onAdd)
	-- Box2D's own recommendation of 8 and 3 solver passes a step instead of
	-- the default 10 and 10: on the handheld, which does every float
	-- operation in software, that is less than half of the step's work.
	world:setIterations(8, 3)
	things, balls, sparks, grab = {}, {}, {}, nil
	contacts = 0

	local stone = { 90, 90, 110 }
	box(160, 236, 340, 16, stone, true)
	box(-6, 120, 16, 260, stone, true)
	box(326, 120, 16, 260, stone, true)

	-- The tower: rows of boxes, each row one box shorter.
	for row = 0, 5 do
		for i = 0, 5 - row do
			box(200 + i * 17 + row * 8.5, 219 - row * 17, 16, 16, { 200 - row * 20, 140, 60 + row * 25 })
		end
	end

	-- The chain: links hanging from a fixed peg, each hinged to the last,
	-- with a heavy ball at the end, pulled aside so that it swings. The
	-- links are dense iron, about an eighth of the ball's mass each: with
	-- links much lighter than the ball, the solver needs many more passes
	-- to hold the chain together.
	local pegX, pegY, links = 165, 40, 7
	local peg = P.newBody(world, pegX, pegY)
	local previous = peg
	for i = 1, links do
		local x = pegX - i * 12
		local link = box(x, pegY, 12, 4, { 170, 170, 190 })
		link.shape:setDensity(20)
		link.body:setMassFromShapes()
		P.newRevoluteJoint(previous, link.body, x + 6, pegY)
		previous = link.body
	end
	local weight = ball(pegX - links * 12 - 12, pegY, 12, { 230, 230, 240 })
	weight.body:setMass(0, 0, 8, 1)
	P.newRevoluteJoint(previous, weight.body, pegX - links * 12 - 6, pegY)

	-- The seesaw: a plank on a hinge over a fixed wedge.
	local wedge = P.newBody(world, 70, 228)
	addThing(wedge, P.newPolygonShape(wedge, -14, 0, 14, 0, 0, -16), stone)
	local plank = box(70, 210, 110, 6, { 160, 110, 70 })
	P.newRevoluteJoint(wedge, plank.body, 70, 210)
	ball(30, 180, 10, { 120, 220, 120 })
end

function kivo.load()
	math.randomseed(3)
	kivo.graphics.setBackgroundColor(26, 28, 38)
	build()
end

function kivo.update(dt)
	-- Fixed steps keep the simulation the same at any frame rate; a slow
	-- frame catches up with at most a few of them.
	accumulator = math.min(accumulator + dt, 4 * STEP)
	while accumulator >= STEP do
		world:update(STEP)
		accumulator = accumulator - STEP
	end

	if grab then
		grab:setTarget(kivo.mouse.getPosition())
	end

	dropClock = dropClock + dt
	if dropClock > 0.7 then
		dropClock = 0
		dropBall()
	end

	for _, thing in ipairs(things) do
		thing.flash = math.max(0, thing.flash - dt)
	end
	for i = #sparks, 1, -1 do
		local s = sparks[i]
		s.life = s.life - dt
		s.x, s.y = s.x + s.vx * dt, s.y + s.vy * dt
		s.vy = s.vy + 200 * dt
		if s.life <= 0 then
			table.remove(sparks, i)
		end
	end
end

function kivo.draw()
	for _, thing in ipairs(things) do
		local c = thing.colour
		local f = thing.flash / 0.2
		kivo.graphics.setColor(c[1] + (255 - c[1]) * f, c[2] + (255 - c[2]) * f, c[3] + (255 - c[3]) * f, 255)
		if thing.shape:getType() == "circle" then
			local x, y = thing.body:getPosition()
			local r = thing.shape:getRadius()
			kivo.graphics.circle("fill", x, y, r, 16)
			-- A spoke shows how the ball turns.
			local a = thing.body:getAngle()
			kivo.graphics.setColor(30, 30, 40, 255)
			kivo.graphics.line(x, y, x + math.cos(a) * r, y + math.sin(a) * r)
		else
			kivo.graphics.polygon("fill", thing.shape:getPoints())
		end
	end

	kivo.graphics.setColor(255, 230, 120, 255)
	for _, s in ipairs(sparks) do
		kivo.graphics.rectangle("fill", s.x - 1, s.y - 1, 2, 2)
	end

	if grab then
		local tx, ty = grab:getTarget()
		local _, _, bx, by = grab:getAnchors()
		kivo.graphics.setColor(255, 255, 255, 200)
		kivo.graphics.line(tx, ty, bx, by)
	end

	kivo.graphics.print("contacts: " .. contacts .. "   bodies: " .. world:getBodyCount(), 4, 2)
	kivo.graphics.print("drag with the mouse, space: ball, r: rebuild", 4, 16)
end

function kivo.mousepressed(x, y, button)
	if button ~= "l" or grab then
		return
	end
	for _, thing in ipairs(things) do
		if thing.body:isDynamic() and thing.shape:testPoint(x, y) then
			grab = P.newMouseJoint(thing.body, x, y)
			grab:setMaxForce(thing.body:getMass() * 3000)
			return
		end
	end
end

function kivo.mousereleased(x, y, button)
	if button == "l" and grab then
		grab:destroy()
		grab = nil
	end
end

function kivo.keypressed(key)
	if key == " " then
		dropBall()
	elseif key == "r" then
		build()
	elseif key == "escape" then
		kivo.event.quit()
	end
end
