-- Makes, plays, pauses and drops static sources while the main state plays
-- and pauses and resumes every source; dropped sources are collected here
-- while they sound.
require("kivo.sound")
require("kivo.audio")
local data = kivo.sound.newSoundData(4410 * 2, 44100, 16, 2)
for i = 0, 4410 * 2 - 1 do
	data:setSample(i, 0.05)
end
local kept = {}
for i = 1, 300 do
	local source = kivo.audio.newSource(data)
	source:setLooping(i % 3 == 0)
	source:play()
	if i % 5 == 0 then
		source:pause()
	end
	if i % 7 == 0 then
		source:play()
	end
	source:setVolume(0.5)
	-- The newest twenty are kept; the others go with the next collection.
	kept[i % 20] = source
	if i % 10 == 0 then
		collectgarbage()
	end
end
kept = nil
collectgarbage()
kivo.thread.getThread("main"):send("done", true)
