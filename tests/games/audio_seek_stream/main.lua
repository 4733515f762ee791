-- Seeking streams: a stream sought before it plays starts there, one
-- paused and resumed goes on where it was, one sought while it plays jumps
-- there at once and tells the time from there to its end, and a looping one
-- sought near its end plays on into its start. Decoders seek and tell their
-- duration too. Where the streams are is written to standard error, for the
-- checks against the recording.
local recording = require("recording")

local function seconds(x)
	return string.format("%.3f", x)
end

local function refusal(f)
	local _, message = pcall(f)
	return (message:gsub("^[^:]*:%d+: ", ""))
end

function kivo.load()
	kivo.filesystem.setIdentity("audio_seek_stream")
	kivo.filesystem.write("ramp.wav", recording.rampWave(2))
	local stream = kivo.audio.newSource("ramp.wav")
	local loop = kivo.audio.newSource("ramp.wav")
	print("static", stream:isStatic(), "duration", seconds(stream:getDuration()), "tell", seconds(stream:tell()))
	print("Ogg duration", seconds(kivo.audio.newSource("tone440.ogg"):getDuration()))

	local decoder = kivo.sound.newDecoder("ramp.wav")
	print("decoder duration", seconds(decoder:getDuration()))
	decoder:seek(1.5)
	local rest = kivo.sound.newSoundData(decoder)
	print("decoded after 1.5 s", rest:getSize() / 2, math.floor(rest:getSample(0) * 32767 + 0.5))
	decoder:seek(-1)
	print("decoded after -1 s", kivo.sound.newSoundData(decoder):getSize() / 2)
	decoder:seek(60)
	print("decoded after 60 s", kivo.sound.newSoundData(decoder):getSize() / 2)
	print("NaN", refusal(function() decoder:seek(0 / 0) end))
	print("NaN", refusal(function() stream:seek(0 / 0) end))

	recording.schedule({
		{after = 0.1, run = function()
			stream:seek(1)
			print("waiting at", seconds(stream:tell()), stream:isStopped())
			stream:play()
		end},
		{after = 0.3, run = function()
			stream:pause()
			recording.note("paused", stream)
			print("paused", stream:isPaused(), stream:isStopped())
		end},
		{after = 0.2, run = function() stream:resume() end},
		{after = 0.2, run = function()
			stream:seek(0.5)
			print("sought while playing", seconds(stream:tell()), stream:isPaused())
		end},
		{when = recording.stopped(stream), run = function() print("ended", seconds(stream:tell())) end},
		{after = 0.2, run = function()
			loop:setLooping(true)
			loop:seek(1.9)
			loop:play()
		end},
		{after = 0.4, run = function()
			loop:pause()
			recording.note("looped", loop)
			loop:stop()
		end},
		{after = 0.2, run = function()
			stream:seek(5)
			print("past the end", seconds(stream:tell()))
			stream:play()
		end},
		{when = recording.stopped(stream), run = function() print("ended again", stream:isStopped()) end},
		{after = 0.2},
	})
end
