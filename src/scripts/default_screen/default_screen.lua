-- The default screen, shown when there is no game to run: a drifting star
-- field, a bobbing planet with the logo across it, and a frame counter. The
-- boot script's kivo.nogame runs this script with the bytes of its pictures,
-- the PNG files beside it (drawn by tools/make_default_screen_images.py),
-- keyed by file name; they are decoded the way a game would decode them.
local pictures = ...

local function newImage(filename)
	local file = kivo.filesystem.newFileData(pictures[filename], filename)
	return kivo.graphics.newImage(kivo.image.newImageData(file))
end

-- Screen widths and the scale factor that fits the scene to them.
local scales = { [320] = 3.2, [640] = 1.5, [800] = 1.0 }

local sf, planet, logo, star
local layers = {}

function kivo.conf(t)
	t.title = "KIVO " .. kivo._version_string .. " (" .. kivo._version_codename .. ")"
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.joystick = kivo._platform == "Caanoo"
	-- Faster than that is only battery spent.
	t.fps = 60
end

function kivo.load()
	sf = scales[kivo.graphics.getWidth()] or 1.0

	planet = { x = 400 / sf, y = 300 / sf, w = 128 / sf, h = 128 / sf, pos = 300 / sf, t = 0 }
	planet.image = newImage("planet.png")
	logo = { x = 400 / sf, y = 300 / sf, w = 256 / sf, h = 64 / sf, pos = 6 * sf, r = 0 }
	logo.image = newImage("kivo.png")

	kivo.graphics.setBackgroundColor(18, 18, 18)
	star = newImage("star1.png")

	-- Far layers hold more, smaller and slower stars.
	for _, kind in ipairs({ { 100 / sf, 0.5, 0.5 }, { 70 / sf, 0.7, 0.7 }, { 50 / sf, 1, 1 } }) do
		local count, scale, speed = kind[1], kind[2], kind[3]
		-- made: the steps whose turned copy at this layer's scale exists.
		local layer = { made = {} }
		for i = 1, count do
			table.insert(layer, {
				x0 = -100 / sf,
				x = 1000 / (sf - 0.2),
				y = math.random() * 600 / (sf - 0.2),
				r0 = math.random() * 2 * math.pi,
				rv = math.random() * 4 * math.pi,
				t = math.random(),
				scale = scale,
				speed = speed,
			})
		end
		table.insert(layers, layer)
	end

	-- Seeded only now, so the stars above always start in the same places.
	math.randomseed(os.time())
end

function kivo.update(dt)
	for _, layer in ipairs(layers) do
		for _, s in ipairs(layer) do
			s.t = s.t + 0.1 * s.speed * dt
			while s.t > 1 do
				s.t = s.t - 1
			end
		end
	end

	planet.t = planet.t + dt
	planet.y = planet.pos + 30 * math.sin(planet.t)
	logo.y = logo.pos + planet.y
end

-- Stars turn in whole steps of 2 degrees, taken within one turn: a step
-- moves the tip of the largest star by about half a pixel, too little to
-- see, and each step's turned copy is made once and then reused from the
-- graphics module's cache, where angles that change every frame would
-- make new copies every frame.
local TURN_STEPS = 180
local STEP = 2 * math.pi / TURN_STEPS
local function step(angle)
	return math.floor(angle / STEP + 0.5) % TURN_STEPS
end

-- A new turned copy costs about a tenth of what the rest of a frame costs,
-- so after the first frame (which makes the copies of the stars' first
-- angles, to show the scene at once) each frame makes at most this many:
-- a star whose step has no copy yet keeps its last angle for the frame,
-- and what is left of the frame's share makes copies ahead, drawn where the
-- screen does not show them: first the step each star reaches next, then
-- every other step in turn. All of them (180 steps at each layer's scale)
-- are made within the first hundred frames.
local COPIES_PER_FRAME = 6
local HIDDEN = -1000
local first = true
local missing = TURN_STEPS * 3

-- Makes the copy of a step of a layer by drawing a star out of sight.
local function make(layer, k)
	layer.made[k] = true
	missing = missing - 1
	kivo.graphics.draw(star, HIDDEN, HIDDEN, k * STEP, layer[1].scale, layer[1].scale, 16, 16)
end

local function makeAhead(copies)
	for _, layer in ipairs(layers) do
		for _, s in ipairs(layer) do
			local k = (s.shown + 1) % TURN_STEPS
			if copies > 0 and not layer.made[k] then
				make(layer, k)
				copies = copies - 1
			end
		end
	end
	for _, layer in ipairs(layers) do
		for k = 0, TURN_STEPS - 1 do
			if copies == 0 then
				return
			end
			if not layer.made[k] then
				make(layer, k)
				copies = copies - 1
			end
		end
	end
end

function kivo.draw()
	local copies = COPIES_PER_FRAME
	for _, layer in ipairs(layers) do
		for _, s in ipairs(layer) do
			local k = step(s.r0 + s.rv * s.t)
			if missing == 0 or layer.made[k] then
				s.shown = k
			elseif first or copies > 0 then
				layer.made[k] = true
				missing = missing - 1
				copies = copies - 1
				s.shown = k
			end
			kivo.graphics.setColor(255 * s.scale, 255 * s.scale, 255, 255 * s.scale)
			kivo.graphics.draw(star, s.x0 + s.x * s.t, s.y, s.shown * STEP, s.scale, s.scale, 16, 16)
		end
	end
	if not first and missing > 0 and copies > 0 then
		makeAhead(copies)
	end
	first = false

	kivo.graphics.draw(planet.image, planet.x, planet.y, 0, 1 / sf, 1 / sf, planet.w, planet.h)
	kivo.graphics.draw(logo.image, logo.x, logo.y, logo.r, 1 / sf, 1 / sf, logo.w / 2, logo.h / 2)

	kivo.graphics.print("fps: " .. kivo.timer.getFPS(), 4, 2)
end

function kivo.keypressed(key)
	local alt = kivo.keyboard.isDown("lalt") or kivo.keyboard.isDown("ralt")
	if key == "escape" or key == "q" or (key == "f4" and alt) then
		kivo.event.push("q")
	end
end

-- On the handheld, releasing any button quits.
if kivo._platform == "Caanoo" then
	function kivo.joystickreleased()
		kivo.event.push("q")
	end
end
