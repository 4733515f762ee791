-- Runs at t.fps = 30 on the real clock: 15 frames, the first at the start
-- of the loop and each later one a thirtieth of a second after the one
-- before at the earliest, span at least 14/30 s.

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
