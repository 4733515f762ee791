-- One still picture, the screen in one colour, with the drawing colour left
-- half-transparent blue at the end of each frame. F10 is pushed in frame 2;
-- from frame 10 on the game prints its own screenshot's top left pixel
-- once, then "ready", for the test to look at the window.

local G = kivo.graphics
local frame = 0

function kivo.load()
	G.setBackgroundColor(200, 100, 48)
end

function kivo.update()
	frame = frame + 1
	if frame == 2 then
		kivo.event.push("kp", "f10", 0)
	end
end

function kivo.keypressed(key)
	print("key " .. key)
end

function kivo.draw()
	G.setColor(0, 0, 255, 128)
	if frame == 10 then
		print("screenshot", G.newScreenshot():getPixel(1, 1))
		print("ready")
		io.stdout:flush()
	end
end
