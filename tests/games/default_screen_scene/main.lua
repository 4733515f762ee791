-- The default screen on the handheld's 320x240 screen: its caption and
-- modules, the three star layers, the planet and logo, the frame counter,
-- and the keys that end it.

local G = kivo.graphics

print("caption", G.getCaption())
print("modules", kivo.audio == nil, kivo.sound == nil, kivo.physics == nil, kivo.joystick ~= nil)
print("screen", G.getWidth(), G.getHeight())

-- What one frame draws, seen through the functions it calls.
local frame = 0
local stars, others, texts = {}, {}, {}
local draw, print1 = G.draw, G.print
function G.draw(image, x, y, r, sx, sy, ox, oy)
	if frame == 1 then
		if sx == 0.5 or sx == 0.7 or sx == 1 then
			stars[sx] = (stars[sx] or 0) + 1
		else
			table.insert(others, string.format("x %.2f r %g scale %.4f %.4f origin %.2f %.2f",
				x, r, sx, sy, ox, oy))
		end
	end
	return draw(image, x, y, r, sx, sy, ox, oy)
end
function G.print(text, x, y, ...)
	if frame == 1 then
		table.insert(texts, string.format("%s at %d %d, %d more", (text:gsub("%d+", "N")), x, y, select("#", ...)))
	end
	return print1(text, x, y, ...)
end

local update, nogameDraw = kivo.update, kivo.draw

function kivo.update(dt)
	-- The first step's delta holds the whole start-up, which on a slow or
	-- busy machine moves the planet and logo out of the boxes checked below:
	-- the first frame is checked at the scene's starting time.
	update(frame == 0 and 0 or dt)
	if frame == 2 then
		-- The keys that do not end the default screen, then "q".
		kivo.keypressed("f4")
		kivo.keypressed("a")
		local queued = 0
		for _ in kivo.event.poll() do
			queued = queued + 1
		end
		print("events after f4 and a", queued)
		kivo.keypressed("escape")
		for e in kivo.event.poll() do
			print("after escape", e)
		end
		assert(kivo.event.push("kp", "q", 113))
	end
end

-- Counts the pixels of the box from (x0, y0) to (x1, y1) of a screenshot
-- that pass test.
local function count(shot, x0, y0, x1, y1, test)
	local n = 0
	for y = y0, y1 do
		for x = x0, x1 do
			if test(shot:getPixel(x, y)) then
				n = n + 1
			end
		end
	end
	return n
end

local function background(r, g, b)
	return r == 16 and g == 16 and b == 16
end

local function light(r, g, b)
	return r > 200 and g > 200 and b > 200
end

local function blue(r, g, b)
	return b > r + 40
end

function kivo.draw()
	frame = frame + 1
	nogameDraw()
	if frame == 1 then
		-- The first frame on the screen: mostly the dark background, the
		-- planet in the middle with the light logo across it, and the frame
		-- counter at the top left.
		local shot = G.newScreenshot()
		print("background", count(shot, 0, 0, 319, 239, background) > 320 * 240 * 0.6)
		print("planet", count(shot, 120, 90, 185, 155, blue) > 1200)
		print("logo", count(shot, 112, 104, 192, 122, light) > 120)
		print("counter", count(shot, 4, 2, 40, 16, light) > 20)
		print("stars", stars[0.5], stars[0.7], stars[1])
		for _, line in ipairs(others) do
			print(line)
		end
		for _, line in ipairs(texts) do
			print(line)
		end
	end
end

function kivo.quit()
	print("quit after frame", frame)
end
