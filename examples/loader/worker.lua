-- The worker: paints Julia set pictures into ImageData, one per job, and
-- reports its progress. It runs in a Lua state of its own, so it loads the
-- modules it uses itself, and talks to the main state only through slots:
--   job (here)         the number of the picture to paint, or "stop"
--   stop (here)        set by the main state to cut a picture short
--   progress (main)    the painted fraction of the current picture
--   picture (main)     the finished ImageData
require("kivo.image")

local main = kivo.thread.getThread("main")
local self = kivo.thread.getThread()

local WIDTH, HEIGHT = 256, 160
local MAX_ITERATIONS = 48
local SAMPLES = { { 0.25, 0.25 }, { 0.75, 0.25 }, { 0.25, 0.75 }, { 0.75, 0.75 } }

-- A colour for an escape count: bands of three waves out of step, with
-- the points that never escape left dark.
local function colour(n, shift)
	if n >= MAX_ITERATIONS then
		return 10, 8, 30
	end
	local t = 0.35 * n + shift
	return 128 + 127 * math.sin(t), 128 + 127 * math.sin(t + 2.1), 128 + 127 * math.sin(t + 4.2)
end

-- Paints picture `job`; returns nil when told to stop half way.
local function paint(job)
	local angle = 0.6 + job * 0.45
	local cr, ci = 0.7885 * math.cos(angle), 0.7885 * math.sin(angle)
	local picture = kivo.image.newImageData(WIDTH, HEIGHT)
	for y = 0, HEIGHT - 1 do
		for x = 0, WIDTH - 1 do
			-- Four samples a pixel, averaged, smooth the bands' edges.
			local r, g, b = 0, 0, 0
			for _, offset in ipairs(SAMPLES) do
				local zr = (x + offset[1] - WIDTH / 2) / (HEIGHT * 0.4)
				local zi = (y + offset[2] - HEIGHT / 2) / (HEIGHT * 0.4)
				local n = 0
				while n < MAX_ITERATIONS and zr * zr + zi * zi < 4 do
					zr, zi = zr * zr - zi * zi + cr, 2 * zr * zi + ci
					n = n + 1
				end
				local sr, sg, sb = colour(n, job)
				r, g, b = r + sr / 4, g + sg / 4, b + sb / 4
			end
			picture:setPixel(x, y, r, g, b, 255)
		end
		if y % 4 == 3 then
			if self:receive("stop") then
				return nil
			end
			main:send("progress", (y + 1) / HEIGHT)
		end
	end
	return picture
end

while true do
	local job = self:demand("job")
	if job == "stop" then
		break
	end
	local picture = paint(job)
	if not picture then
		break
	end
	main:send("picture", picture)
end
