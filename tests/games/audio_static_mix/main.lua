-- Copies that sound together sum, stop halts every copy, and the source's
-- and the master volume scale what is heard. Every sound is a constant
-- level of a quarter of full scale (8191), 0.5 s long.
local recording = require("recording")

function kivo.load()
	local effect = kivo.audio.newSource(recording.level(0.25, 0.5))
	local quiet = kivo.audio.newSource(recording.level(0.25, 0.5))
	quiet:setVolume(0.5)
	local master = kivo.audio.newSource(recording.level(0.25, 0.5))
	local function stopped(source)
		return function() return source:isStopped() end
	end
	recording.schedule({
		-- Two copies at once: twice the level.
		{after = 0.1, run = function() effect:play() effect:play() end},
		{when = stopped(effect)},
		-- Two copies, then stop: both go silent.
		{after = 0.2, run = function() effect:play() effect:play() end},
		{after = 0.2, run = function() effect:stop() print("after stop", effect:isStopped()) end},
		-- Half volume, set before play.
		{after = 0.2, run = function() quiet:play() print("volume", quiet:getVolume()) end},
		{when = stopped(quiet)},
		-- Half the master volume.
		{after = 0.2, run = function() kivo.audio.setVolume(0.5) master:play() print("master", kivo.audio.getVolume()) end},
		{when = stopped(master), run = function() kivo.audio.setVolume(1) end},
		-- Volume changed while it plays: from full to a quarter.
		{after = 0.2, run = function() master:play() end},
		{after = 0.25, run = function() master:setVolume(0.25) end},
		{when = stopped(master)},
		{after = 0.2},
	})
end
