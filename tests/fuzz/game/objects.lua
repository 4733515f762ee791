-- Makes a fresh set of engine objects of every kind for a fuzzing run's
-- pool. Each is made in pcall: a worker state cannot make graphics objects,
-- and an earlier fuzzed call may have changed what the game can reach.

local objects = {}

-- An image font picture: separator columns (the colour of pixel 0, 0)
-- around the glyphs of "ab".
local function fontPicture()
	local data = kivo.image.newImageData(5, 3)
	for y = 0, 2 do
		data:setPixel(0, y, 255, 0, 255, 255)
		data:setPixel(1, y, 255, 255, 255, 255)
		data:setPixel(2, y, 255, 0, 255, 255)
		data:setPixel(3, y, 255, 255, 255, 128)
		data:setPixel(4, y, 255, 0, 255, 255)
	end
	return data
end

-- Bodies overlapping in a world whose callbacks make fuzzed calls, so that
-- stepping it (a fuzzed World:update among them) delivers contacts.
local function physicsScene(run, keep)
	local p = kivo.physics
	local world = p.newWorld(-2000, -2000, 2000, 2000, 0, 10)
	local ground = p.newBody(world, 0, 100, 0)
	p.newRectangleShape(ground, 400, 20)
	local a = p.newBody(world, 0, 90, 1, 1)
	local b = p.newBody(world, 5, 85, 1, 1)
	local circle = p.newCircleShape(a, 10)
	local box = p.newRectangleShape(b, 0, 0, 12, 12, 0.3)
	local poly = p.newPolygonShape(b, 0, 0, 10, 0, 5, 8)
	circle:setData({"circle"})
	-- Joined bodies do not collide: this one touches the ground unjoined.
	local free = p.newBody(world, 40, 88, 1, 1)
	keep(world, ground, a, b, circle, box, poly, free, p.newCircleShape(free, 6))
	local function callback(...)
		for i = 1, select("#", ...) do
			local v = select(i, ...)
			if type(v) == "userdata" then
				run:keep(v)
			end
		end
		run:nested(2)
	end
	world:setCallbacks(callback, callback, callback, callback)
	local revolute = p.newRevoluteJoint(ground, a, 0, 90)
	local prismatic = p.newPrismaticJoint(ground, b, 5, 85, 0, 1)
	keep(revolute, prismatic,
		p.newDistanceJoint(a, b, 0, 90, 5, 85),
		p.newMouseJoint(a, 0, 90),
		p.newPulleyJoint(a, b, 0, 0, 10, 0, 0, 90, 5, 85, 1))
	world:update(0.05)
	world:update(0.05)
	keep(p.newGearJoint(revolute, prismatic, 2))
	-- A body and shape whose world's last handle is dropped and collected.
	local lost = p.newWorld(-100, -100, 100, 100)
	local orphan = p.newBody(lost, 0, 0, 1, 1)
	keep(orphan, p.newCircleShape(orphan, 3))
end

function objects.make(run)
	local function keep(...)
		for i = 1, select("#", ...) do
			local v = select(i, ...)
			if type(v) == "userdata" then
				run:keep(v)
			end
		end
	end
	local function try(f)
		pcall(f)
	end
	local fs, image, sound, font = kivo.filesystem, kivo.image, kivo.sound, kivo.font
	try(function()
		keep(fs.newFileData("return 1", "code.lua"), fs.newFile("assets/sprite.png"))
		local out = fs.newFile("save.txt")
		out:open("w")
		keep(out)
	end)
	try(function()
		local data = image.newImageData(4, 4)
		local picture = image.newImageData("assets/sprite.png")
		keep(data, picture, picture:encode("bmp"), data:encode("tga"))
		data:mapPixel(function(x, y, r, g, b, a)
			if x == 0 and y == 0 then
				run:nested(2)
			end
			return x * 40, y * 40, 0, 255
		end)
	end)
	try(function()
		local truetype = font.newRasterizer(fs.newFileData(fs.read("assets/Vera.ttf"), "Vera.ttf"), 10)
		local picture = font.newRasterizer(fontPicture(), "ab")
		keep(truetype, picture, font.newGlyphData(truetype, 65), font.newGlyphData(picture, 97),
			font.newFontData(truetype))
	end)
	try(function()
		local g = kivo.graphics
		local img = g.newImage("assets/sprite.png")
		keep(img, g.newQuad(0, 0, 2, 2, 3, 2), g.newFont(8), g.newImageFont(fontPicture(), "ab"),
			g.newScreenshot())
	end)
	try(function()
		local decoder = sound.newDecoder("assets/tone440.ogg", 1024)
		local shaped = sound.newSoundData(64, 22050, 8, 1)
		keep(decoder, sound.newDecoder("assets/square.mod"), shaped)
		local source = kivo.audio.newSource(shaped)
		local stream = kivo.audio.newSource(sound.newDecoder("assets/tone440.ogg"))
		stream:play()
		keep(source, stream)
	end)
	try(function() physicsScene(run, keep) end)
	try(function() keep(kivo.thread.getThread()) end)
	collectgarbage("collect")
end

return objects
