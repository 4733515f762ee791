-- A stream made from a decoder plays from its own copy of it: the game may
-- go on decoding that decoder while the stream sounds, and neither disturbs
-- the other.
local recording = require("recording")

function kivo.load()
	local decoder = kivo.sound.newDecoder("tone440.ogg")
	local source = kivo.audio.newSource(decoder)
	recording.schedule({
		{after = 0.1, run = function() source:play() end},
		{after = 0.3, run = function()
			local whole = kivo.sound.newSoundData(decoder)
			local rest = kivo.sound.newSoundData(decoder)
			print("decoded while streaming", whole:getSize(), rest:getSize())
		end},
		{when = function() return source:isStopped() end},
		{after = 0.2},
	})
end
