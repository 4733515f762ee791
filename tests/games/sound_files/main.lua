-- Sound files by kind: WAV files in the encodings SDL's loader reads and
-- the rest, MIDI files, Ogg files whose headers claim rates the mixer
-- cannot convert, chained Ogg streams whose parts differ, and extensions
-- in capitals. Made by make_fixtures.py.
--   kivo <this game> wav|midi|ogg|capitals|playback
local function path(name)
	return "sounds/" .. name
end

-- The error without its position, and whether it names the file.
local function refusal(name, message)
	message = message:gsub("^[^:]*:%d+: ", "")
	local prefix = name .. ": "
	if message:sub(1, #prefix) == prefix then
		return "refused: " .. message:sub(#prefix + 1)
	end
	return "error without the file's name: " .. message
end

-- What newSoundData makes of the file: its format and length, or the error.
local function decode(name)
	local ok, result = pcall(kivo.sound.newSoundData, path(name))
	if not ok then
		return refusal(path(name), result)
	end
	local frames = result:getSize() / (result:getBits() / 8) / result:getChannels()
	return string.format("%d bytes, %d channels, %d bits, %d Hz, %.3f s", result:getSize(), result:getChannels(),
		result:getBits(), result:getSampleRate(), frames / result:getSampleRate())
end

-- What newDecoder reports for the file, or the error.
local function open(name)
	local ok, result = pcall(kivo.sound.newDecoder, path(name))
	if not ok then
		return refusal(path(name), result)
	end
	return result:getChannels() .. " channels, " .. result:getBits() .. " bits, " .. result:getSampleRate() .. " Hz"
end

-- Whether a static and a streaming source of the file can be made and
-- played for a moment.
local function play(name)
	local verdicts = {}
	for _, kind in ipairs({"static", "stream"}) do
		local ok, result = pcall(function()
			local source = kivo.audio.newSource(path(name), kind)
			source:play()
			kivo.timer.sleep(20)
			source:stop()
		end)
		verdicts[#verdicts + 1] = kind .. " " .. (ok and "played" or refusal(path(name), result))
	end
	return table.concat(verdicts, "; ")
end

local function show(names)
	for _, name in ipairs(names) do
		print(name, decode(name))
		print("", "decoder: " .. open(name))
		print("", play(name))
	end
end

-- The kinds of file, each run on its own (see test.sh).
local parts = {
	wav = function()
		print("-- WAV files SDL reads, each about half a second")
		show({"pcm16_mono_22050.wav", "pcm8_stereo_11025.wav", "msadpcm_mono_8000.wav",
			"msadpcm_stereo_8000.wav", "imaadpcm_mono_8000.wav"})
		print("-- WAV files that cannot be read or played")
		show({"float32.wav", "pcm24.wav", "mulaw.wav", "rate43.wav", "rate_huge.wav", "three_channels.wav",
			"no_channels.wav", "msadpcm_no_blocks.wav", "imaadpcm_small_blocks.wav",
			"msadpcm_bad_predictor.wav", "msadpcm_wrong_samples.wav", "imaadpcm_three_channels.wav"})
	end,
	midi = function()
		show({"tune.mid", "cut.mid", "header.midi", "midi_inside.mod"})
		-- After a cut one, a whole one is refused the same way.
		print("tune.mid again", decode("tune.mid"))
	end,
	ogg = function()
		print("-- chained streams")
		show({"chained_channels.ogg", "chained_rates.ogg", "chained_stereo_first.ogg", "chained_rate43.ogg",
			"chained_cut.ogg", "chained_bad_headers.ogg", "chained_quad_six.ogg", "chained_six_quad.ogg",
			"chained_stereo_quad.ogg"})
		print("-- four and six channels")
		show({"quad.ogg", "six.ogg"})
		print("-- headers claiming rates the mixer cannot convert")
		show({"rate43.ogg", "rate_huge.ogg"})
	end,
	capitals = function()
		show({"PAUSE.OGG", "Stereo.Oga", "CREWCOMM.MOD", "SHORT.WAV"})
	end,
	-- Recorded with SDL's disk driver: the two PCM files, each as a static
	-- and a streaming source, one after another.
	playback = function()
		local recording = require("recording")
		local steps = {}
		for _, name in ipairs({"pcm16_mono_22050.wav", "pcm8_stereo_11025.wav"}) do
			for _, kind in ipairs({"static", "stream"}) do
				local source = kivo.audio.newSource(path(name), kind)
				steps[#steps + 1] = {after = 0.2, run = function() source:play() end}
				steps[#steps + 1] = {when = function() return source:isStopped() end}
				print(name, kind)
			end
		end
		steps[#steps + 1] = {after = 0.2}
		recording.schedule(steps)
	end,
}
local part = arg[2]
assert(parts[part], "unknown part " .. tostring(part))()
if part ~= "playback" then
	function kivo.run()
	end
end
