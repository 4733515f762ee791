-- A busy game for a long run: every frame it draws images, quads and text,
-- makes and drops image data, fonts, files, screenshots, sounds and physics
-- bodies, and trades messages with a worker thread. Every SOAK_SAMPLE
-- frames it collects garbage fully, in both states, and prints the frame number and the
-- process's resident memory (VmRSS, kB), so that what is measured is what
-- stays alive, not what the collector has yet to reach. It ends after
-- SOAK_FRAMES frames.
local frames = tonumber(os.getenv("SOAK_FRAMES")) or 10000
local sampleEvery = tonumber(os.getenv("SOAK_SAMPLE")) or 1000
local G, P, fs = kivo.graphics, kivo.physics, kivo.filesystem

local function residentKB()
	local status = assert(io.open("/proc/self/status"))
	local text = status:read("*a")
	status:close()
	return tonumber(text:match("VmRSS:%s*(%d+)"))
end

local frame = 0
local sheet, quads, font, world, bodies, music, effects, worker, main
local pending = 0

-- A 64x64 picture of 16 cells of 16x16 pixels, each its own colour.
local function newSheet(seed)
	local data = kivo.image.newImageData(64, 64)
	data:mapPixel(function(x, y)
		local cell = math.floor(x / 16) + 4 * math.floor(y / 16)
		return (cell * 16 + seed) % 256, (x * 4) % 256, (y * 4) % 256, 255 - cell * 8
	end)
	return data
end

-- A short tone, made sample by sample.
local function newBlip(frequency)
	local rate, count = 22050, 1102
	local data = kivo.sound.newSoundData(count, rate, 16, 1)
	for i = 0, count - 1 do
		data:setSample(i, 0.2 * math.sin(2 * math.pi * frequency * i / rate))
	end
	return data
end

local function addBody()
	local x = 40 + (frame * 37) % 240
	local body = P.newBody(world, x, 10, 0)
	if frame % 2 == 0 then
		P.newCircleShape(body, 4 + frame % 5)
	else
		P.newPolygonShape(body, -5, -5, 5, -5, 0, 6)
	end
	body:setMassFromShapes()
	body:setLinearVelocity((frame % 7) - 3, 0)
	bodies[#bodies + 1] = body
end

function kivo.load()
	sheet = G.newImage(newSheet(0))
	quads = {}
	for cell = 0, 15 do
		quads[cell + 1] = G.newQuad((cell % 4) * 16, math.floor(cell / 4) * 16, 16, 16, 64, 64)
	end
	font = G.newFont(10)

	world = P.newWorld(-100, -100, 420, 340, 0, 200)
	local floor = P.newBody(world, 160, 230, 0)
	P.newRectangleShape(floor, 320, 10)
	bodies = {}
	world:setCallbacks(function(a, b, contact) contact:getPosition() end, nil, function() end)

	music = kivo.audio.newSource("tone440.ogg")
	music:setLooping(true)
	music:play()
	effects = {}

	main = kivo.thread.getThread()
	worker = kivo.thread.newThread("worker", "worker.lua")
	worker:start()
	fs.write("log.txt", "")
end

-- Waits for the worker's answer to each message sent.
local function awaitAnswers()
	-- Waits for the answer, or for the worker's error, which demand on
	-- this state's own slot would not notice.
	while pending > 0 do
		if main:receive("worker") ~= nil then
			pending = pending - 1
		elseif worker:peek("error") then
			error("the worker stopped: " .. worker:peek("error"))
		end
	end
end

local function exchange()
	awaitAnswers()
	if frame % 3 == 0 then
		worker:send("ask", newSheet(frame % 256))
	else
		worker:send("ask", frame)
	end
	pending = pending + 1
end

local function files()
	local name = "slot" .. frame % 4 .. ".txt"
	fs.write(name, string.rep("frame " .. frame .. "\n", 20))
	fs.write("log.txt", frame .. "\n", nil, 3)
	local text, size = fs.read(name)
	assert(size == #text)
	local lines = 0
	for _ in fs.lines(name) do
		lines = lines + 1
	end
	assert(lines == 20)
	local file = fs.newFile(name)
	file:open("r")
	file:read(10)
	file:close()
	fs.enumerate("/")
	-- Left behind mid-way: a line loop left early and a file never closed.
	for _ in fs.lines(name) do
		break
	end
	fs.newFile(name):open("r")
	if frame % 4 == 3 then
		fs.remove(name)
	end
end

-- Calls that fail, each after making something the error must not leak.
local function failures()
	pcall(fs.read, "missing.txt")
	pcall(fs.load, "slot0.txt")
	pcall(kivo.image.newImageData, "slot1.txt")
	pcall(kivo.sound.newSoundData, "slot2.txt")
	pcall(kivo.audio.newSource, "missing.ogg")
	pcall(G.newFont, "slot3.txt", 12)
	pcall(P.newPolygonShape, bodies[1] or P.newBody(world, 0, 0), 0, 0, 1, 1, 2, 2)
	pcall(kivo.thread.newThread, "worker", "worker.lua")
end

-- A worker that starts, answers once and ends.
local function briefThread()
	local brief = kivo.thread.newThread("brief" .. frame, "worker.lua")
	brief:start()
	brief:send("ask", frame)
	local answer
	repeat
		answer = main:receive(brief:getName())
	until answer ~= nil or brief:peek("error")
	brief:send("ask", "stop")
	brief:wait()
end

function kivo.update(dt)
	frame = frame + 1

	world:update(1 / 60)
	if frame % 10 == 0 then
		addBody()
	end
	if #bodies > 25 then
		table.remove(bodies, 1):destroy()
	end

	exchange()

	if frame % 5 == 0 then
		files()
	end
	if frame % 20 == 0 then
		-- Images, fonts and quads made and dropped.
		G.newImage(newSheet(frame % 256)):getWidth()
		G.newQuad(frame % 48, 0, 16, 16, 64, 64):getViewport()
		G.newFont(8 + frame % 6):getHeight()
	end
	if frame % 50 == 0 then
		failures()
	end
	if frame % 100 == 0 then
		briefThread()
	end
	if frame % 30 == 0 then
		local effect = kivo.audio.newSource(newBlip(300 + frame % 500))
		effect:play()
		effects[#effects + 1] = effect
		if #effects > 4 then
			table.remove(effects, 1):stop()
		end
	end
	if frame % 500 == 0 then
		-- The music starts again from a new stream.
		music:stop()
		music = kivo.audio.newSource("tone440.ogg")
		music:setLooping(true)
		music:play()
	end

	if frame % sampleEvery == 0 then
		awaitAnswers()
		worker:send("ask", "collect")
		pending = 1
		awaitAnswers()
		collectgarbage("collect")
		collectgarbage("collect")
		print("frame", frame, "rss", residentKB())
	end
	if frame >= frames then
		worker:send("ask", "stop")
		worker:wait()
		music:stop()
		kivo.event.push("q")
	end
end

function kivo.draw()
	for i = 0, 9 do
		G.draw(sheet, 10 + i * 30, 10, frame * 0.01 * i, 1 + (i % 3) * 0.5)
		G.drawq(sheet, quads[(frame + i) % 16 + 1], 10 + i * 30, 90)
	end
	G.setFont(font)
	G.print("frame " .. frame, 10, 120)
	G.printf("a soak of the whole engine, frame after frame " .. frame, 10, 140, 200, "center")
	for _, body in ipairs(bodies) do
		G.circle("fill", body:getX(), body:getY(), 3, 8)
	end
	if frame % 25 == 0 then
		local shot = G.newScreenshot()
		if frame % 200 == 0 then
			fs.write("shot.bmp", shot:encode("bmp"))
		end
	end
end
