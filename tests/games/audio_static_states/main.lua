-- What a static source reports in each state, and what is heard: a paused
-- sound resumes where it was, a looping one repeats until stopped, a
-- finished one plays again from its start.
local recording = require("recording")

local function report(name, source)
	print(name, "stopped", source:isStopped(), "looping", source:isLooping())
end

function kivo.load()
	local tones = kivo.audio.newSource(recording.twoTones())
	local loop = kivo.audio.newSource(recording.tone(440, 0.2, 0.5, 44100, 16, 2))
	local empty = kivo.audio.newSource(kivo.sound.newSoundData(0))
	report("new", tones)
	recording.schedule({
		{after = 0.1, run = function() tones:play() report("playing", tones) end},
		{after = 0.15, run = function() tones:pause() report("paused", tones) end},
		{after = 0.3, run = function() tones:resume() report("resumed", tones) end},
		{when = function() return tones:isStopped() end, run = function() report("finished", tones) end},
		-- Played again after its end: from the start, the whole 0.6 s.
		{after = 0.2, run = function() tones:play() end},
		{when = function() return tones:isStopped() end},
		{after = 0.2, run = function() loop:setLooping(true) loop:play() end},
		{after = 0.7, run = function() report("looping", loop) loop:stop() report("stopped", loop) end},
		-- Nothing to play: it stops at once, looping or not.
		{after = 0.1, run = function() empty:setLooping(true) empty:play() report("empty", empty) end},
		-- Pausing, resuming and stopping what is not playing changes nothing.
		{run = function() loop:pause() loop:resume() loop:stop() loop:rewind() report("idle", loop) end},
		{after = 0.2},
	})
end
