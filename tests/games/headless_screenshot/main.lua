-- Draws a different picture every frame and saves its own screenshots of
-- the last two frames to the save folder, for the test to compare with
-- what --screenshot wrote. "error" raises an error in frame 3 instead.

local G = kivo.graphics
local case = arg[2]
local frame = 0

function kivo.update()
	frame = frame + 1
end

function kivo.draw()
	if case == "error" and frame == 3 then
		error("frame 3 went wrong")
	end
	G.setColor(255, 40 * frame % 256, 0)
	G.rectangle("fill", 10 * frame, 20, 30, 40)
	G.circle("fill", 200, 100 + frame, 20 + frame, 16)
	G.print("frame " .. frame, 100, 200)
	local name = ({ [4] = "previous.bmp", [5] = "last.bmp" })[frame]
	if name then
		kivo.filesystem.write(name, G.newScreenshot():encode("bmp"))
	end
end
