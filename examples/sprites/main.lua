-- Sprites: a walking character animated from a sprite sheet, moved with the
-- keyboard or a joystick, among villagers who wander on their own.
--
-- The sprite sheet and the grass are drawn in code with ImageData:mapPixel,
-- so the example needs no picture files. The sheet has one row per facing
-- (down, left, right, up) and four walking frames per row; a Quad picks one
-- cell of it for each draw.
--
-- Controls: arrow keys or WASD (or the joystick's hat or stick) walk;
-- escape quits. Left alone for a few seconds, the hero wanders by itself.

local CELL = 32         -- sheet cells are 16x16 pixel art drawn at twice the size
local FRAMES = 4
local FACINGS = { "down", "left", "right", "up" }
local SPEED = 70        -- pixels per second
local FRAME_TIME = 0.15 -- seconds per walking frame
local IDLE_TIME = 2     -- seconds without input before the hero walks alone

local quads, grass
local hero
local villagers = {}
local idle = IDLE_TIME

-- The figure's pixel art, in art pixels of a 16x16 cell: how far each leg
-- lifts in each walking frame (the arms swing against them), and where the
-- eyes are for each facing (from behind there are none).
local LEG_LIFT = { [0] = 0, 1, 0, -1 }
local EYES = {
	down = { { 6, 5 }, { 10, 5 } },
	left = { { 5, 5 } },
	right = { { 11, 5 } },
	up = {},
}

local function inCircle(x, y, cx, cy, r)
	local dx, dy = x - cx, y - cy
	return dx * dx + dy * dy <= r * r
end

-- Which colour of the palette art pixel (x, y) of the figure facing
-- `facing` in walking frame `frame` has ("skin", "hair", ...), or nil where
-- the figure is not.
local function figure(x, y, facing, frame)
	local lift = LEG_LIFT[frame]
	local leftLeg = 15 - math.max(lift, 0)
	local rightLeg = 15 + math.min(lift, 0)
	if y >= 12 then
		if (x == 6 or x == 7) and y <= leftLeg then return "legs" end
		if (x == 9 or x == 10) and y <= rightLeg then return "legs" end
		return nil
	end
	if (x == 4 and y >= 8 + lift and y <= 10 + lift) or (x == 12 and y >= 8 - lift and y <= 10 - lift) then
		return "skin"
	end
	if x >= 5 and x <= 11 and y >= 8 and y <= 11 then
		return "shirt"
	end
	if inCircle(x, y, 8, 4.5, 4) then
		for _, eye in ipairs(EYES[facing]) do
			if x == eye[1] and y == eye[2] then return "eyes" end
		end
		if y <= 2 or facing == "up" or (facing == "left" and x >= 10) or (facing == "right" and x <= 6) then
			return "hair"
		end
		return "skin"
	end
	return nil
end

local NEIGHBOURS = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } }
local ART = 16                          -- art pixels across a cell
-- The walking frames worked out: frame 2 stands as frame 0 does (both lift
-- no leg), so the sheet shows one column of art for both. SLOT[frame] is
-- the column of art a frame of the sheet shows, counted from 0.
local DRAWN = { 0, 1, 3 }
local SLOT = { [0] = 0, 1, 0, 2 }
local ART_WIDTH = ART * #DRAWN          -- art pixels across the columns

-- The art of the sheet's figures, worked out once for every palette: rows
-- of facings, a column for each frame in DRAWN, each figure outlined so it
-- stands out from the grass. art[y * ART_WIDTH + x] names the palette
-- colour of art pixel (x, y), "outline", or is nil where the art is clear.
local function newSheetArt()
	local art = {}
	for row, facing in ipairs(FACINGS) do
		for slot, frame in ipairs(DRAWN) do
			local cell = {}
			for y = 0, ART - 1 do
				for x = 0, ART - 1 do
					cell[y * ART + x] = figure(x, y, facing, frame)
				end
			end
			local left, top = (slot - 1) * ART, (row - 1) * ART
			for y = 0, ART - 1 do
				for x = 0, ART - 1 do
					local name = cell[y * ART + x]
					if not name then
						-- Around the figure: outside the cell it has no pixels.
						for _, d in ipairs(NEIGHBOURS) do
							local nx, ny = x + d[1], y + d[2]
							if nx >= 0 and nx < ART and ny >= 0 and ny < ART and cell[ny * ART + nx] then
								name = "outline"
								break
							end
						end
					end
					art[(top + y) * ART_WIDTH + left + x] = name
				end
			end
		end
	end
	return art
end

-- A sheet for one palette, at twice the art's size. The art is worked out
-- before, so the function mapPixel calls for each pixel of the art's
-- columns only looks its colour up: half of every coordinate comes from a
-- table, and the colours from a table of the art pixels. The sheet's
-- frames are pasted from those columns.
local CLEAR = { 0, 0, 0, 0 }
local HALF = {}
for i = 0, CELL * FRAMES - 1 do
	HALF[i] = math.floor(i / 2)
end

local function newSheet(art, palette)
	local colours = {}
	for i = 0, ART_WIDTH * ART * #FACINGS - 1 do
		local name = art[i]
		local c = name and palette[name]
		colours[i] = c and { c[1], c[2], c[3], 255 } or CLEAR
	end
	local height = CELL * #FACINGS
	local columns = kivo.image.newImageData(CELL * #DRAWN, height)
	columns:mapPixel(function(px, py)
		local c = colours[HALF[py] * ART_WIDTH + HALF[px]]
		return c[1], c[2], c[3], c[4]
	end)
	local data = kivo.image.newImageData(CELL * FRAMES, height)
	for frame = 0, FRAMES - 1 do
		data:paste(columns, frame * CELL, 0, SLOT[frame] * CELL, 0, CELL, height)
	end
	return kivo.graphics.newImage(data)
end

-- One grass tile with a little noise and a few flowers; the tile repeats,
-- so the pattern only depends on the position within it.
local function newGrass()
	local data = kivo.image.newImageData(64, 64)
	data:mapPixel(function(x, y)
		local n = (x * 73 + y * 151 + x * y * 7) % 23
		if (x == 12 and y == 40) or (x == 50 and y == 9) or (x == 33 and y == 55) then
			return 250, 230, 90, 255
		end
		return 60 + n, 130 + n * 2, 60, 255
	end)
	return kivo.graphics.newImage(data)
end

local function newWalker(x, y, image)
	return { x = x, y = y, image = image, facing = "down", frame = 0, clock = 0, moving = false }
end

-- Moves a walker by (dx, dy) (each -1, 0 or 1) for dt seconds, turns it and
-- advances its walking frames; it stays within the screen.
local function walk(w, dx, dy, dt)
	w.moving = dx ~= 0 or dy ~= 0
	if not w.moving then
		w.frame, w.clock = 0, 0
		return
	end
	if dx ~= 0 and dy ~= 0 then
		dx, dy = dx * 0.7071, dy * 0.7071
	end
	w.x = math.max(0, math.min(kivo.graphics.getWidth() - CELL, w.x + dx * SPEED * dt))
	w.y = math.max(0, math.min(kivo.graphics.getHeight() - CELL, w.y + dy * SPEED * dt))
	if math.abs(dx) > math.abs(dy) then
		w.facing = dx < 0 and "left" or "right"
	else
		w.facing = dy < 0 and "up" or "down"
	end
	w.clock = w.clock + dt
	while w.clock >= FRAME_TIME do
		w.clock = w.clock - FRAME_TIME
		w.frame = (w.frame + 1) % FRAMES
	end
end

-- -1, 0 or 1: which way to go to close a distance, with a little slack so
-- that walkers do not jitter about their target.
local function sign(v)
	return v > 2 and 1 or (v < -2 and -1 or 0)
end

-- Wandering: head for a target, pick a new one on arrival or now and then.
local function wander(w, dt)
	if not w.target or w.retarget <= 0 then
		w.target = { math.random(0, kivo.graphics.getWidth() - CELL), math.random(0, kivo.graphics.getHeight() - CELL) }
		w.retarget = math.random(2, 5)
	end
	w.retarget = w.retarget - dt
	local dx, dy = w.target[1] - w.x, w.target[2] - w.y
	walk(w, sign(dx), sign(dy), dt)
	if not w.moving then
		w.target = nil
	end
end

-- The direction the player asks for: keyboard first, then the first
-- joystick's hat, then its stick.
local function playerInput()
	local down = kivo.keyboard.isDown
	local dx, dy = 0, 0
	if down("left") or down("a") then dx = dx - 1 end
	if down("right") or down("d") then dx = dx + 1 end
	if down("up") or down("w") then dy = dy - 1 end
	if down("down") or down("s") then dy = dy + 1 end
	if dx == 0 and dy == 0 and kivo.joystick and kivo.joystick.getNumJoysticks() > 0 then
		local hat = kivo.joystick.getNumHats(0) > 0 and kivo.joystick.getHat(0, 0) or ""
		if hat:find("l") then dx = -1 elseif hat:find("r") then dx = 1 end
		if hat:find("u") then dy = -1 elseif hat:find("d") then dy = 1 end
		if dx == 0 and dy == 0 and kivo.joystick.getNumAxes(0) >= 2 then
			local ax, ay = kivo.joystick.getAxis(0, 0), kivo.joystick.getAxis(0, 1)
			if math.abs(ax) > 0.4 then dx = ax < 0 and -1 or 1 end
			if math.abs(ay) > 0.4 then dy = ay < 0 and -1 or 1 end
		end
	end
	return dx, dy
end

function kivo.load()
	math.randomseed(7)
	kivo.graphics.setBackgroundColor(40, 90, 40)
	grass = newGrass()

	local art = newSheetArt()
	local outline = { 20, 16, 24 }
	local heroSheet = newSheet(art, {
		skin = { 240, 200, 160 }, hair = { 120, 60, 20 }, eyes = { 20, 20, 60 },
		shirt = { 40, 110, 220 }, legs = { 60, 50, 40 }, outline = outline,
	})
	local villagerSheet = newSheet(art, {
		skin = { 200, 150, 110 }, hair = { 40, 30, 30 }, eyes = { 20, 20, 20 },
		shirt = { 200, 60, 60 }, legs = { 90, 80, 120 }, outline = outline,
	})

	quads = {}
	for row, facing in ipairs(FACINGS) do
		quads[facing] = {}
		for frame = 0, FRAMES - 1 do
			quads[facing][frame] = kivo.graphics.newQuad(frame * CELL, (row - 1) * CELL, CELL, CELL,
				heroSheet:getWidth(), heroSheet:getHeight())
		end
	end

	hero = newWalker(144, 104, heroSheet)
	for i = 1, 4 do
		table.insert(villagers, newWalker(40 + i * 50, 30 + (i % 2) * 150, villagerSheet))
	end
end

function kivo.update(dt)
	local dx, dy = playerInput()
	if dx ~= 0 or dy ~= 0 then
		idle = IDLE_TIME
		hero.target = nil
		walk(hero, dx, dy, dt)
	elseif idle > 0 then
		idle = idle - dt
		walk(hero, 0, 0, dt)
	else
		wander(hero, dt)
	end
	for _, v in ipairs(villagers) do
		wander(v, dt)
	end
end

function kivo.draw()
	for x = 0, kivo.graphics.getWidth() - 1, grass:getWidth() do
		for y = 0, kivo.graphics.getHeight() - 1, grass:getHeight() do
			kivo.graphics.draw(grass, x, y)
		end
	end

	-- Draw from the top of the screen down, so lower figures stand in front.
	local walkers = { hero }
	for _, v in ipairs(villagers) do table.insert(walkers, v) end
	table.sort(walkers, function(a, b) return a.y < b.y end)
	for _, w in ipairs(walkers) do
		kivo.graphics.setColor(0, 0, 0, 70)
		kivo.graphics.circle("fill", w.x + CELL / 2, w.y + CELL - 2, 7, 12)
		kivo.graphics.drawq(w.image, quads[w.facing][w.frame], w.x, w.y)
	end

	kivo.graphics.setColor(0, 0, 0, 140)
	kivo.graphics.rectangle("fill", 0, 0, kivo.graphics.getWidth(), 16)
	kivo.graphics.print(idle > 0 and "Arrows, WASD or joystick: walk" or "Wandering... press an arrow key", 4, 2)
end

function kivo.keypressed(key)
	if key == "escape" then
		kivo.event.quit()
	end
end
