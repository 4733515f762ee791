-- A static source controls every copy it starts: stop halts them all, a
-- source is stopped only when no copy sounds or is paused, play on a paused
-- source resumes it instead of holding another channel, and rewind starts
-- every copy again from the start. Levels are constant values: 0.1 of full
-- scale is 3276 in the recording, two copies sum to 6552.
local recording = require("recording")

local function stopped(source)
	return function() return source:isStopped() end
end

function kivo.load()
	local loop = kivo.audio.newSource(recording.level(0.1, 0.2))
	loop:setLooping(true)
	local effect = kivo.audio.newSource(recording.level(0.1, 0.5))
	local tones = kivo.audio.newSource(recording.twoTones())
	recording.schedule({
		-- A looping effect played twice, then stopped: both copies go.
		{after = 0.1, run = function() print("twice", loop:play(), loop:play(), kivo.audio.getNumSources()) end},
		{after = 0.3, run = function() loop:stop() print("stopped", loop:isStopped(), kivo.audio.getNumSources()) end},
		-- A looping copy, then a copy that ends after 0.2 s: the source
		-- still sounds through the first.
		{after = 0.3, run = function() loop:play() loop:setLooping(false) loop:play() end},
		{after = 0.4, run = function() print("older copy", loop:isStopped()) loop:stop() end},
		-- Paused and played again, over and over: one copy, paused, which
		-- the last play resumes; the whole 0.5 s is heard once.
		{after = 0.3, run = function()
			for _ = 1, 12 do
				effect:play()
				effect:pause()
			end
			print("paused", effect:isStopped(), kivo.audio.getNumSources())
		end},
		{after = 0.1, run = function() print("resumed", effect:play()) end},
		{when = stopped(effect), run = function() print("finished", effect:isStopped(), kivo.audio.getNumSources()) end},
		-- Rewound 0.2 s in: the whole 0.6 s follows.
		{after = 0.3, run = function() tones:play() end},
		{after = 0.2, run = function() tones:rewind() end},
		{when = stopped(tones)},
		-- Paused 0.2 s in and rewound with every source: it stays paused,
		-- and resumes from the start.
		{after = 0.2, run = function() tones:play() end},
		{after = 0.2, run = function() tones:pause() kivo.audio.rewind() print("rewound paused", tones:isStopped()) end},
		{after = 0.2, run = function() tones:resume() end},
		{when = stopped(tones)},
		{after = 0.2},
	})
end
