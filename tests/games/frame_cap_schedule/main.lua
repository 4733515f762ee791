-- The main loop's sleeps, seen on a clock of the game's own: the timer's
-- clock and sleep are replaced, each frame costs the time listed for it, and
-- the game prints what the loop asked to sleep and when each frame began.

local costs = { 0, 0.010, 0.200, 0, 0.040, 0, 0.030, 0 }
local now = 0
local frame = 0
local sleeps

kivo.timer.getTime = function()
	return now
end
kivo.timer.sleep = function(ms)
	table.insert(sleeps, ms)
	now = now + ms / 1000
end

function kivo.update()
	if sleeps then
		print(string.format("frame %d slept {%s}", frame, table.concat(sleeps, " ")))
	end
	sleeps = {}
	frame = frame + 1
	print(string.format("frame %d at %.3f", frame, now))
	now = now + costs[frame]
end
