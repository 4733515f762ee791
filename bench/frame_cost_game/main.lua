-- The frames bench/frame_cost.sh measures the per-operation costs of the
-- stats overlay's estimate with: one kind of work at a time, each for
-- FRAMES frames in the order of PHASES, everything made beforehand in
-- kivo.load. The script reads the same table (the lines between "PHASES
-- BEGIN" and "PHASES END": one phase name each, in order).

local G = kivo.graphics
local P = kivo.physics

local FRAMES = 6

local PHASES = {
	-- PHASES BEGIN
	"idle",
	"lua",
	"calls",
	"tiny",
	"blend",
	"copy",
	"copyruns",
	"fill",
	"text",
	"shapepixels",
	"points",
	"turn",
	"images",
	"step",
	"fall",
	"rest",
	"chain",
	-- PHASES END
}

local tiny, blended, opaque, mixed, pictureData, font
local worlds = {}
local counter = 0
local frame = 0
local TEXT = "The quick brown fox jumps over the lazy dog 0123456789 times"

local function newFilled(w, h, alpha)
	local data = kivo.image.newImageData(w, h)
	data:mapPixel(function(x, y)
		return (x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256, alpha
	end)
	return data
end

-- Opaque, in levels the screen holds exactly, so every pixel is copied
-- (an opaque level between the screen's may still be blended).
local function newOpaque(w, h)
	local data = kivo.image.newImageData(w, h)
	data:mapPixel(function(x, y)
		return (x * 8) % 256, (y * 4) % 256, ((x + y) * 8) % 256, 255
	end)
	return data
end

-- A world of count boxes of 10x10 pixels, laid out by place(i) -> x, y,
-- dynamic, on a static ground when ground is true. Nothing sleeps.
local function newWorld(count, place, ground)
	local world = P.newWorld(-2000, -2000, 2000, 2000, 0, 300, false)
	local keep = {}
	if ground then
		local floor = P.newBody(world, 160, 230)
		table.insert(keep, P.newRectangleShape(floor, 2000, 20))
		table.insert(keep, floor)
	end
	local bodies = {}
	for i = 1, count do
		local x, y = place(i)
		local body = P.newBody(world, x, y)
		table.insert(keep, P.newRectangleShape(body, 10, 10))
		body:setMassFromShapes()
		bodies[i] = body
	end
	return { world = world, keep = keep, bodies = bodies }
end

function kivo.load()
	tiny = G.newImage(newFilled(1, 1, 128))
	blended = G.newImage(newFilled(64, 64, 128))
	opaque = G.newImage(newOpaque(64, 64))
	mixed = G.newImage(newFilled(64, 64, 255))
	pictureData = newFilled(128, 128, 200)
	font = G.newFont(12)
	G.setFont(font)

	worlds.step = newWorld(1, function() return 0, 0 end, false)
	-- Far apart, falling freely.
	worlds.fall = newWorld(40, function(i) return i * 40 - 800, -1000 end, false)
	-- Side by side on the ground, apart from each other, settled first.
	worlds.rest = newWorld(30, function(i) return i * 14 - 50, 215 end, true)
	for _ = 1, 120 do
		worlds.rest.world:update(1 / 60)
	end
	-- A chain of links hanging from a peg, each pinned to the next.
	local chain = newWorld(20, function(i) return 0, i * 12 end, false)
	local peg = P.newBody(chain.world, 0, 0)
	table.insert(chain.keep, P.newCircleShape(peg, 2))
	local last = peg
	for i, body in ipairs(chain.bodies) do
		table.insert(chain.keep, P.newRevoluteJoint(last, body, 0, i * 12 - 6))
		last = body
	end
	worlds.chain = chain
end

local work = {}

function work.lua()
	local x = 0
	for i = 1, 20000 do
		x = x + i * 0.5
	end
	counter = counter + x
end

function work.calls()
	for _ = 1, 2000 do
		counter = counter + pictureData:getWidth()
	end
end

function work.tiny()
	for i = 1, 1000 do
		G.draw(tiny, i % 300, i % 200)
	end
end

function work.blend()
	for i = 1, 20 do
		G.draw(blended, (i * 37) % 256, (i * 23) % 176)
	end
end

function work.copy()
	for i = 1, 30 do
		G.draw(opaque, (i * 37) % 256, (i * 23) % 176)
	end
end

-- Opaque pixels in levels between the screen's: short runs copied, short
-- runs blended.
function work.copyruns()
	for i = 1, 30 do
		G.draw(mixed, (i * 37) % 256, (i * 23) % 176)
	end
end

function work.fill()
	G.setColor(200, 100, 50, 255)
	for i = 1, 12 do
		G.rectangle("fill", i * 5, i * 3, 200, 200)
	end
	G.setColor(255, 255, 255, 255)
end

function work.text()
	for i = 1, 12 do
		G.print(TEXT, 0, i * 18)
	end
end

function work.shapepixels()
	G.setColor(200, 100, 50, 128)
	for i = 1, 12 do
		G.rectangle("fill", i * 9, i * 7, 100, 100)
	end
	G.setColor(255, 255, 255, 255)
end

function work.points()
	for i = 1, 600 do
		G.point(i % 320, (i * 7) % 240)
	end
end

-- Each frame new angles, so every turned copy is made anew.
function work.turn()
	for i = 1, 8 do
		G.draw(blended, 160, 120, (frame * 8 + i) * 0.013, 1, 1, 32, 32)
	end
end

function work.images()
	for _ = 1, 4 do
		G.newImage(pictureData)
	end
	collectgarbage("step", 0)
end

local function stepWorld(name)
	return function()
		worlds[name].world:update(1 / 60)
	end
end
work.step = stepWorld("step")
work.fall = stepWorld("fall")
work.rest = stepWorld("rest")
work.chain = stepWorld("chain")

function work.idle()
end

function kivo.draw()
	frame = frame + 1
	local phase = PHASES[math.floor((frame - 1) / FRAMES) + 1]
	if not phase then
		kivo.event.quit()
		return
	end
	work[phase]()
end
