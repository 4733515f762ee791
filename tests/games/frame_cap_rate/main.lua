-- Runs at t.fps = 30 on the real clock: the first frame is shown at once,
-- the second is drawn right after it and shown a thirtieth of a second
-- later, and so on, so the updates of 16 frames span at least 14/30 s.

local first
local frames = 0

function kivo.update()
	frames = frames + 1
	first = first or kivo.timer.getTime()
end

function kivo.quit()
	local elapsed = kivo.timer.getTime() - first
	print("frames", frames, "at least 0.45 s", elapsed >= 0.45)
	if elapsed < 0.45 then
		print("took", elapsed)
	end
end
