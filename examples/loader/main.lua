-- Loading in a worker thread: a second thread paints pictures (Julia sets,
-- a million steps of arithmetic or more each) while the main screen keeps
-- animating at full speed, with a spinner and a progress bar fed by the
-- worker's messages. Each finished picture arrives as ImageData and is
-- shown while the next one is painted.
--
-- The main state and the worker share no variables: they exchange numbers
-- and engine objects through named slots (see worker.lua). Before the game
-- ends, kivo.quit asks the worker to stop and waits for it.
--
-- Controls: escape quits.

local worker
local picture, previous
local progress = 0
local job = 1
local shownFor = 0
local clock = 0
local started, took = 0, 0 -- when the current job was asked for, and how long the last one took
local dots = {}

local function request(n)
	progress = 0
	started = clock
	worker:send("job", n)
end

function kivo.load()
	kivo.graphics.setBackgroundColor(12, 12, 24)
	worker = kivo.thread.newThread("painter", "worker.lua")
	worker:start()
	request(job)
	for i = 1, 40 do
		dots[i] = { x = math.random(0, 320), y = math.random(0, 240), speed = math.random(10, 40) }
	end
end

function kivo.update(dt)
	clock = clock + dt
	for _, d in ipairs(dots) do
		d.x = (d.x + d.speed * dt) % 320
	end

	local main = kivo.thread.getThread()
	progress = main:receive("progress") or progress
	local data = main:receive("picture")
	if data then
		previous, picture = picture, kivo.graphics.newImage(data)
		shownFor = 0
		took = clock - started
	end

	-- A picture stays on screen for a while before the next one is asked
	-- for; the worker paints it meanwhile, so this is also the time that
	-- painting may take without the screen going empty.
	if picture and shownFor >= 0 then
		shownFor = shownFor + dt
		if shownFor > 1.5 then
			shownFor = -1
			job = job + 1
			request(job)
		end
	end

	local err = worker:peek("error")
	if err then
		error("the worker failed: " .. err)
	end
end

local function drawSpinner(x, y)
	for i = 0, 11 do
		local angle = clock * 5 + i * math.pi / 6
		local shade = 255 * ((i + 1) / 12)
		kivo.graphics.setColor(shade, shade, 255, 255)
		kivo.graphics.circle("fill", x + 12 * math.cos(angle), y + 12 * math.sin(angle), 1 + i / 5, 8)
	end
end

function kivo.draw()
	for _, d in ipairs(dots) do
		kivo.graphics.setColor(80 + d.speed * 3, 80 + d.speed * 3, 140, 255)
		kivo.graphics.point(d.x, d.y)
	end

	if picture then
		kivo.graphics.draw(picture, 32, 24)
	elseif previous then
		kivo.graphics.draw(previous, 32, 24)
	else
		kivo.graphics.setColor(30, 30, 60, 255)
		kivo.graphics.rectangle("line", 32, 24, 255, 159)
	end

	local busy = shownFor < 0 or not picture
	if busy then
		drawSpinner(300, 204)
	end
	kivo.graphics.setColor(40, 40, 70, 255)
	kivo.graphics.rectangle("fill", 32, 196, 240, 16)
	kivo.graphics.setColor(120, 200, 255, 255)
	kivo.graphics.rectangle("fill", 34, 198, 236 * progress, 12)
	if busy then
		kivo.graphics.print(("painting picture %d: %d%%"):format(job, progress * 100), 36, 198)
	else
		kivo.graphics.print(("picture %d, painted in %.2f s"):format(job, took), 36, 198)
	end

	-- The bouncing ball shows that the main loop is never held up.
	local bx = 160 + 140 * math.sin(clock * 1.7)
	local by = 226 - math.abs(math.sin(clock * 4)) * 10
	kivo.graphics.setColor(255, 150, 80, 255)
	kivo.graphics.circle("fill", bx, by, 4, 12)
	kivo.graphics.print(("%d fps"):format(kivo.timer.getFPS()), 4, 4)
end

function kivo.keypressed(key)
	if key == "escape" then
		kivo.event.quit()
	end
end

function kivo.quit()
	worker:send("stop", true)
	worker:send("job", "stop")
	worker:wait()
end
