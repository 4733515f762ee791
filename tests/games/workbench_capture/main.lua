-- Draws a different picture every frame, its number in the colour of the
-- top left pixels, and saves its own screenshot of every frame (frame-N.bmp
-- in the save folder) for the test to compare captures with.
--   keys     pushes F12 in frame 3 and F11 in frames 2 and 6, and prints the
--            keys the game receives
--   off      the same with t.workbench = false
--   gradient one picture of more colours than a GIF palette holds
--   (none)   just the frames

local G = kivo.graphics
local case = arg[2]
local frame = 0

function kivo.update()
	frame = frame + 1
	if case == "keys" or case == "off" then
		local key = ({ [2] = "f11", [3] = "f12", [6] = "f11" })[frame]
		if key then
			kivo.event.push("kp", key, 0)
		end
	end
end

function kivo.keypressed(key)
	print("key " .. key .. " in frame " .. frame)
end

function kivo.draw()
	if case == "gradient" then
		for y = 0, 239, 2 do
			for x = 0, 319, 2 do
				G.setColor(x * 255 / 319, y * 255 / 239, (x + y) % 256)
				G.rectangle("fill", x, y, 1, 1)
			end
		end
	else
		G.setColor(255, 40 * frame % 256, 0)
		G.rectangle("fill", 10 * frame, 20, 30, 40)
		G.setColor(0, 200, 255, 128)
		G.circle("fill", 200, 100 + frame, 20 + frame, 16)
		G.setColor(255, 255, 255)
		G.print("frame " .. frame, 100, 200)
	end
	-- The frame number, in red levels the screen holds exactly.
	G.setColor(frame * 8, 0, 0)
	G.rectangle("fill", 0, 0, 3, 3)
	kivo.filesystem.write("frame-" .. frame .. ".bmp", G.newScreenshot():encode("bmp"))
end
