-- A source collected while it sounds is halted before its data goes, and
-- sources still sounding when the game quits shut down with it.
local recording = require("recording")

local doomed

function kivo.load()
	local effect = kivo.audio.newSource(recording.tone(440, 5, 0.5, 22050, 16, 1))
	local music = kivo.audio.newSource("tone440.ogg")
	music:setLooping(true)
	doomed = {effect, music}
	recording.schedule({
		{after = 0.1, run = function() effect:play() music:play() end},
		{after = 0.3, run = function() effect, music, doomed = nil, nil, nil collectgarbage() collectgarbage() end},
		{after = 0.3, run = function()
			local static = kivo.audio.newSource(recording.tone(440, 5, 0.5, 44100, 16, 2))
			static:setLooping(true)
			static:play()
			local stream = kivo.audio.newSource("tone440.ogg")
			stream:setLooping(true)
			stream:play()
			doomed = {static, stream}
			print("quitting with", static:isStopped(), stream:isStopped())
		end},
		{after = 0.2},
	})
end
