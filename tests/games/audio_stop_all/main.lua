-- kivo.audio.stop() with no source silences every source, static and
-- streaming; the game quitting calls it, so nothing sounds while the game
-- shuts down. The last finaliser to be made runs first at shutdown, while
-- every source still exists: it lets the recording go on for 0.3 s.
local recording = require("recording")

function kivo.load()
	local effect = kivo.audio.newSource(recording.tone(440, 0.2, 0.5, 44100, 16, 2))
	effect:setLooping(true)
	local music = kivo.audio.newSource("tone440.ogg")
	music:setLooping(true)
	local function report(name)
		print(name, effect:isStopped(), music:isStopped(), kivo.audio.getNumSources())
	end
	recording.schedule({
		{after = 0.1, run = function() effect:play() music:play() report("playing") end},
		{after = 0.3, run = function() kivo.audio.stop() report("stopped") end},
		{after = 0.3, run = function() effect:play() music:play() end},
		{after = 0.3, run = function()
			slowShutdown = newproxy(true)
			getmetatable(slowShutdown).__gc = function()
				local start = recording.seconds()
				while recording.seconds() - start < 0.3 do
					kivo.timer.sleep(5)
				end
			end
			-- Kept past the quit.
			sources = {effect, music}
		end},
	})
end
