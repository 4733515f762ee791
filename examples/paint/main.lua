-- Painting on image data: the canvas is an ImageData that the brush writes
-- pixel by pixel; stamps are small ImageData pasted onto it; filters run
-- over every pixel with mapPixel; and the painting is saved as a BMP file
-- in the save folder (and picked up again at the next start).
--
-- An Image is a copy of its data made when it is created, so the canvas
-- is shown as a grid of tiles, each an Image of its own, and a frame makes
-- new Images only of the tiles it changed: a stroke touches a few.
-- Everything is paced for the handheld, where each Lua number operation is
-- a software floating-point routine: the brush sets whole runs of a row
-- between the edges of its disc, clearing the paper pastes one painted
-- row, and the filter the demo runs goes through the canvas a tile at a
-- time, a few rows of it a frame.
--
-- Controls: paint with the left mouse button; click the palette to pick a
-- colour; 1 to 3 choose the brush (pen, stamp, eraser); f runs a filter
-- (each press the next one); c clears; s saves; escape quits. Left alone,
-- a brush paints curves by itself and the painting is saved once.

local WIDTH, HEIGHT = 320, 208
local SAVE_NAME = "painting.bmp"

local canvas
-- The canvas in tiles of TILE_W x TILE_H, COLUMNS across, numbered from 1
-- row by row: tiles[i] holds the Image of tile i and its position, and
-- dirty[i] is true while that Image is out of date.
local TILE_W, TILE_H = 32, 26
local COLUMNS, ROWS = WIDTH / TILE_W, HEIGHT / TILE_H
local tiles, dirty = {}, {}
local tileData
local PALETTE = {
	{ 20, 20, 30 }, { 240, 240, 240 }, { 230, 60, 60 }, { 250, 160, 40 }, { 250, 230, 70 },
	{ 80, 200, 90 }, { 60, 170, 230 }, { 70, 80, 220 }, { 170, 80, 210 }, { 240, 130, 190 },
}
local colour = PALETTE[3]
local brush = "pen"
local stamps = {}
local status, statusTime = "", 0
local lastX, lastY

-- The filters for f, in turn: each maps one pixel to a new one.
local FILTERS = {
	{ name = "invert", f = function(x, y, r, g, b, a) return 255 - r, 255 - g, 255 - b, a end },
	{ name = "grey", f = function(x, y, r, g, b, a)
		local v = 0.3 * r + 0.59 * g + 0.11 * b
		return v, v, v, a
	end },
	{ name = "warm", f = function(x, y, r, g, b, a)
		local red = r * 1.1 + 20
		return red < 255 and red or 255, g, b * 0.8, a
	end },
}
local nextFilter = 1

-- The attract mode's brush follows a Lissajous curve, changing colour.
local attract = { on = true, t = 0, sweep = nil, saved = false }
-- The filter's strip: SWEEP_ROWS rows of one tile a frame.
local SWEEP_ROWS = 13
local sweepStrip

local function say(text)
	status, statusTime = text, 3
end

-- Marks the tiles that the rectangle from (x0, y0) to (x1, y1) touches.
local function touched(x0, y0, x1, y1)
	local left, right = math.max(0, math.floor(x0 / TILE_W)), math.min(COLUMNS - 1, math.floor(x1 / TILE_W))
	local top, bottom = math.max(0, math.floor(y0 / TILE_H)), math.min(ROWS - 1, math.floor(y1 / TILE_H))
	for row = top, bottom do
		for column = left, right do
			dirty[row * COLUMNS + column + 1] = true
		end
	end
end

local function touchedAll()
	touched(0, 0, WIDTH - 1, HEIGHT - 1)
end

-- The paper: one row filled with mapPixel, pasted into every row.
local paperRow
local function clear()
	if not paperRow then
		paperRow = kivo.image.newImageData(WIDTH, 1)
		paperRow:mapPixel(function() return 250, 246, 236, 255 end)
	end
	for y = 0, HEIGHT - 1 do
		canvas:paste(paperRow, 0, y)
	end
	touchedAll()
end

-- A round dab of radius r in colour c (nil erases to the paper colour):
-- the pixels whose distance from (cx, cy) is at most r, a run of each row.
local function dab(cx, cy, r, c)
	c = c or { 250, 246, 236 }
	local red, green, blue = c[1], c[2], c[3]
	local top, bottom = math.max(0, math.floor(cy - r)), math.min(HEIGHT - 1, math.ceil(cy + r))
	for y = top, bottom do
		local dy = y - cy
		local room = r * r - dy * dy
		if room >= 0 then
			local half = math.sqrt(room)
			for x = math.max(0, math.ceil(cx - half)), math.min(WIDTH - 1, math.floor(cx + half)) do
				canvas:setPixel(x, y, red, green, blue, 255)
			end
		end
	end
	touched(cx - r, top, cx + r, bottom)
end

-- Paints from the last point to (x, y) with the current brush, in dabs
-- close enough together to make a line.
local function stroke(x, y)
	if brush == "stamp" then
		local stamp = stamps[colour]
		if not lastX or (x - lastX) ^ 2 + (y - lastY) ^ 2 > 144 then
			local left, top = math.floor(x - 6), math.floor(y - 6)
			canvas:paste(stamp, left, top)
			touched(left, top, left + 11, top + 11)
			lastX, lastY = x, y
		end
		return
	end
	local radius = brush == "pen" and 3 or 8
	local fromX, fromY = lastX or x, lastY or y
	local steps = math.max(1, math.floor(math.sqrt((x - fromX) ^ 2 + (y - fromY) ^ 2) / 2))
	for i = 1, steps do
		local t = i / steps
		dab(fromX + (x - fromX) * t, fromY + (y - fromY) * t, radius, brush == "pen" and colour or nil)
	end
	lastX, lastY = x, y
end

-- A 12x12 stamp for each palette colour: a diamond tile with an outline,
-- made with mapPixel. Pasting copies its pixels as they are, background
-- included, so the tile has a background of its own.
local function newStamp(c)
	local stamp = kivo.image.newImageData(12, 12)
	stamp:mapPixel(function(x, y)
		local d = math.abs(x - 5.5) + math.abs(y - 5.5)
		if d < 4 then
			return c[1], c[2], c[3], 255
		elseif d < 5.5 then
			return c[1] * 0.5, c[2] * 0.5, c[3] * 0.5, 255
		end
		return 255, 255, 255, 255
	end)
	return stamp
end

local function save()
	kivo.filesystem.write(SAVE_NAME, canvas:encode("bmp"))
	say("saved " .. SAVE_NAME .. " in the save folder")
end

function kivo.load()
	kivo.graphics.setBackgroundColor(50, 50, 60)
	sweepStrip = kivo.image.newImageData(TILE_W, SWEEP_ROWS)
	for _, c in ipairs(PALETTE) do
		stamps[c] = newStamp(c)
	end

	canvas = kivo.image.newImageData(WIDTH, HEIGHT)
	tileData = kivo.image.newImageData(TILE_W, TILE_H)
	for y = 0, HEIGHT - 1, TILE_H do
		for x = 0, WIDTH - 1, TILE_W do
			tiles[#tiles + 1] = { x = x, y = y }
		end
	end
	clear()
	-- Carry on from the saved painting, if there is one: the BMP file
	-- decodes like any other picture.
	if kivo.filesystem.exists(SAVE_NAME) then
		canvas:paste(kivo.image.newImageData(SAVE_NAME), 0, 0)
		touchedAll()
		say("carried on from " .. SAVE_NAME)
	end
end

local function runAttract(dt)
	local a = attract
	a.t = a.t + dt
	local x = WIDTH / 2 + 130 * math.sin(a.t * 1.3)
	local y = HEIGHT / 2 + 85 * math.sin(a.t * 1.9 + 0.5)
	colour = PALETTE[3 + math.floor(a.t / 1.5) % 8]
	brush = math.floor(a.t / 2.5) % 3 == 2 and "stamp" or "pen"
	stroke(x, y)
	if a.t > 4 and not a.sweep then
		a.sweep = 0
	end
end

-- The demo's warm filter, SWEEP_ROWS rows of a tile a frame, through a
-- strip of image data pasted from the canvas and back, so that no frame
-- maps much of the canvas; a tile is shown anew once all its rows are
-- done, and the painting is saved after the last tile. a.sweep counts the
-- strips done.
local STRIPS = TILE_H / SWEEP_ROWS
local function sweep()
	local a = attract
	local index = math.floor(a.sweep / STRIPS) + 1
	local tile = tiles[index]
	local y = tile.y + a.sweep % STRIPS * SWEEP_ROWS
	sweepStrip:paste(canvas, 0, 0, tile.x, y, TILE_W, SWEEP_ROWS)
	sweepStrip:mapPixel(FILTERS[3].f)
	canvas:paste(sweepStrip, tile.x, y)
	a.sweep = a.sweep + 1
	if a.sweep % STRIPS == 0 then
		dirty[index] = true
		if index == #tiles then
			a.saved = true
			save()
		end
	end
end

function kivo.update(dt)
	-- A slow frame moves the demo's brush as far as a twentieth of a second
	-- would, not further, so it never paints a long line in one frame.
	dt = math.min(dt, 1 / 20)
	statusTime = math.max(0, statusTime - dt)
	if attract.sweep and not attract.saved then
		sweep()
	end
	if attract.on then
		runAttract(dt)
	elseif kivo.mouse.isDown("l") then
		local x, y = kivo.mouse.getPosition()
		if y < HEIGHT then
			stroke(x, y)
		end
	else
		lastX, lastY = nil, nil
	end
end

function kivo.draw()
	local draw = kivo.graphics.draw
	for i, tile in ipairs(tiles) do
		if dirty[i] then
			tileData:paste(canvas, 0, 0, tile.x, tile.y, TILE_W, TILE_H)
			tile.image = kivo.graphics.newImage(tileData)
			dirty[i] = false
		end
		draw(tile.image, tile.x, tile.y)
	end

	for i, c in ipairs(PALETTE) do
		local x = 4 + (i - 1) * 20
		kivo.graphics.setColor(c[1], c[2], c[3], 255)
		kivo.graphics.rectangle("fill", x, HEIGHT + 6, 16, 12)
		if c == colour then
			kivo.graphics.setColor(255, 255, 255, 255)
			kivo.graphics.rectangle("line", x - 2, HEIGHT + 4, 20, 16)
		end
	end
	kivo.graphics.print(statusTime > 0 and status or ("brush: " .. brush), 208, HEIGHT + 8)
end

function kivo.mousepressed(x, y, button)
	attract.on = false
	lastX, lastY = nil, nil
	if button == "l" and y >= HEIGHT then
		local i = math.floor((x - 4) / 20) + 1
		colour = PALETTE[i] or colour
	end
end

function kivo.keypressed(key)
	attract.on = false
	local brushes = { ["1"] = "pen", ["2"] = "stamp", ["3"] = "eraser" }
	if brushes[key] then
		brush = brushes[key]
	elseif key == "f" then
		local filter = FILTERS[nextFilter]
		canvas:mapPixel(filter.f)
		touchedAll()
		say("filter: " .. filter.name)
		nextFilter = nextFilter % #FILTERS + 1
	elseif key == "c" then
		clear()
	elseif key == "s" then
		save()
	elseif key == "escape" then
		kivo.event.quit()
	end
end
