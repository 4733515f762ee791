-- Sources made, played and collected in a worker state while the main
-- state plays its own and pauses, resumes and counts every source: nothing
-- is left sounding once the worker has ended.
local recording = require("recording")

function kivo.load()
	local main = kivo.thread.getThread()
	local worker = kivo.thread.newThread("sources", "sources.lua")
	local hum = kivo.audio.newSource(recording.level(0.1, 0.2))
	hum:setLooping(true)
	recording.schedule({
		{after = 0.1, run = function()
			hum:play()
			worker:start()
			while not main:peek("done") do
				kivo.audio.getNumSources()
				kivo.audio.pause()
				kivo.audio.resume()
			end
			worker:wait()
			print("error", worker:peek("error"))
			print("sounding", kivo.audio.getNumSources(), hum:isStopped())
		end},
		{after = 0.2, run = function() hum:stop() print("sounding", kivo.audio.getNumSources()) end},
		{after = 0.3},
	})
end
