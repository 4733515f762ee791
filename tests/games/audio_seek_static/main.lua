-- Seeking static sources: a silent source starts where it was sought, a
-- paused one stays paused at its new place, a sounding one goes on from
-- there at once, a looping one sought near its end plays on into its start,
-- and times outside the sound are held at its ends. Where the copies are is
-- written to standard error, for the checks against the recording.
local recording = require("recording")

local function seconds(x)
	return string.format("%.3f", x)
end

function kivo.load()
	local data = recording.ramp(2)
	local ramp = kivo.audio.newSource(data)
	local loop = kivo.audio.newSource(data)
	print("duration", seconds(ramp:getDuration()), "tell", seconds(ramp:tell()), "paused", ramp:isPaused())
	local _, message = pcall(function() ramp:seek(0 / 0) end)
	print("NaN", (message:gsub("^[^:]*:%d+: ", "")))
	ramp:seek(-3)
	print("before the start", seconds(ramp:tell()))
	recording.schedule({
		{after = 0.1, run = function()
			ramp:seek(1)
			print("waiting at", seconds(ramp:tell()), ramp:isStopped())
			ramp:play()
		end},
		{after = 0.3, run = function()
			ramp:pause()
			recording.note("paused", ramp)
			print("paused", ramp:isPaused(), ramp:isStopped())
		end},
		{after = 0.2, run = function()
			ramp:seek(0.25)
			print("sought while paused", seconds(ramp:tell()), ramp:isPaused())
			ramp:resume()
		end},
		{when = recording.stopped(ramp), run = function() print("ended", seconds(ramp:tell()), ramp:isPaused()) end},
		{after = 0.2, run = function() ramp:play() end},
		{after = 0.3, run = function()
			ramp:seek(1.5)
			print("sought while sounding", seconds(ramp:tell()))
		end},
		{when = recording.stopped(ramp)},
		{after = 0.2, run = function()
			loop:setLooping(true)
			loop:seek(1.9)
			loop:play()
		end},
		{after = 0.4, run = function()
			loop:pause()
			recording.note("looped", loop)
			loop:stop()
			print("stopped", loop:isStopped(), loop:isPaused())
		end},
		{after = 0.2, run = function()
			ramp:play()
			ramp:seek(5)
			print("past the end", ramp:isStopped(), seconds(ramp:tell()))
		end},
		{after = 0.2},
	})
end
