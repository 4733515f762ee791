-- The master volume set from a worker thread while the main state plays a
-- sound and reads the volume: the main state reads only values that were
-- set, and what the worker set last is what is heard, on a static and on a
-- streaming source.
local recording = require("recording")

function kivo.load()
	local main = kivo.thread.getThread()
	local worker = kivo.thread.newThread("volume", "volume.lua")
	local hum = kivo.audio.newSource(recording.level(0.25, 0.2))
	hum:setLooping(true)
	local effect = kivo.audio.newSource(recording.level(0.25, 0.5))
	local music = kivo.audio.newSource("tone440.ogg")
	recording.schedule({
		{after = 0.1, run = function()
			hum:play()
			worker:start()
			local set = {[1] = true, [0.25] = true, [0.75] = true, [0.5] = true}
			local onlySet = true
			while not main:peek("done") do
				for _ = 1, 1000 do
					onlySet = onlySet and set[kivo.audio.getVolume()] ~= nil
				end
			end
			worker:wait()
			print("read", onlySet, worker:peek("error"))
			print("left at", kivo.audio.getVolume())
		end},
		{after = 0.1, run = function() hum:stop() end},
		{after = 0.2, run = function() effect:play() end},
		{when = function() return effect:isStopped() end},
		{after = 0.2, run = function() music:play() end},
		{when = function() return music:isStopped() end},
		{after = 0.2},
	})
end
