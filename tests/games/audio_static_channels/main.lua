-- The mixer gets more channels when every one is busy, up to 256: a ninth
-- sound is heard, the 257th copy is refused. Pausing, resuming and stopping
-- with no source reach every source. Levels are constant values: 0.05 of
-- full scale is 1638 in the recording, 0.001 is 32.
local recording = require("recording")

local function looping(value)
	local source = kivo.audio.newSource(recording.level(value, 0.2))
	source:setLooping(true)
	return source
end

function kivo.load()
	local nine = {}
	for i = 1, 9 do
		nine[i] = looping(0.05)
	end
	local function stoppedOnes()
		local count = 0
		for _, source in ipairs(nine) do
			count = count + (source:isStopped() and 1 or 0)
		end
		return count
	end
	local many = looping(0.001)
	local one = kivo.audio.newSource(recording.level(0.1, 0.2))
	recording.schedule({
		{after = 0.1, run = function()
			local started = 0
			for _, source in ipairs(nine) do
				started = started + (source:play() and 1 or 0)
			end
			print("nine", started, nine[9]:isStopped(), kivo.audio.getNumSources())
		end},
		{after = 0.3, run = function() kivo.audio.pause() print("paused", stoppedOnes(), kivo.audio.getNumSources()) end},
		{after = 0.2, run = function() kivo.audio.resume() end},
		{after = 0.3, run = function() kivo.audio.stop() print("stopped", stoppedOnes(), kivo.audio.getNumSources()) end},
		{after = 0.2, run = function()
			local started, last = 0, nil
			for _ = 1, 257 do
				last = many:play()
				started = started + (last and 1 or 0)
			end
			print("copies", started, last, kivo.audio.getNumSources())
		end},
		{after = 0.3, run = function() kivo.audio.stop() print("stopped", many:isStopped(), kivo.audio.getNumSources()) end},
		{after = 0.2, run = function() print("one more", one:play()) end},
		{when = function() return one:isStopped() end},
		{after = 0.2},
	})
end
