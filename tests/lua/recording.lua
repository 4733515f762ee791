-- Helpers for the audio test games, which run with SDL's disk audio driver:
-- everything the mixer plays goes to the file SDL_DISKAUDIOFILE names (raw
-- signed 16-bit little-endian stereo at 44100 Hz). Its length is the clock
-- of what has been played, whatever the speed of the machine, so the games
-- time their steps by it rather than by the wall clock.

local recording = {}

local BYTES_PER_SECOND = 44100 * 4

-- Seconds of sound recorded so far.
function recording.seconds()
	local file = io.open(os.getenv("SDL_DISKAUDIOFILE"), "rb")
	if not file then
		return 0
	end
	local size = file:seek("end")
	file:close()
	return size / BYTES_PER_SECOND
end

-- Sound data holding a sine tone: frequency in Hz, seconds long, amplitude
-- as a fraction of full scale, in the given layout. 8-bit samples are
-- unsigned, centred on one half.
function recording.tone(frequency, seconds, amplitude, rate, bits, channels)
	local frames = math.floor(seconds * rate)
	local data = kivo.sound.newSoundData(frames * channels, rate, bits, channels)
	for i = 0, frames - 1 do
		local v = amplitude * math.sin(2 * math.pi * frequency * i / rate)
		if bits == 8 then
			v = 0.5 + v / 2
		end
		for c = 0, channels - 1 do
			data:setSample(i * channels + c, v)
		end
	end
	return data
end

-- Sound data of 44100 Hz 16-bit mono: 0.3 s of 440 Hz, then 0.3 s of
-- 880 Hz, at half of full scale, so where a sound starts again is heard.
function recording.twoTones()
	local data = kivo.sound.newSoundData(13230 * 2, 44100, 16, 1)
	for i = 0, 13230 * 2 - 1 do
		local frequency = i < 13230 and 440 or 880
		data:setSample(i, 0.5 * math.sin(2 * math.pi * frequency * i / 44100))
	end
	return data
end

-- Sound data of 44100 Hz 16-bit stereo holding one constant value (a
-- fraction of full scale) for the given seconds: its level in the recording
-- is exactly the value as the mixer scaled and summed it.
function recording.level(value, seconds)
	local values = math.floor(seconds * 44100) * 2
	local data = kivo.sound.newSoundData(values, 44100, 16, 2)
	for i = 0, values - 1 do
		data:setSample(i, value)
	end
	return data
end

-- Runs the steps one after another, each once the recording has gone on
-- for its "after" seconds since the step before it ended (and its "when", if it
-- has one, returns true); then the game quits. A step's "run" does the work.
function recording.schedule(steps)
	local index = 1
	local since = recording.seconds()
	function kivo.update()
		local step = steps[index]
		if not step then
			kivo.event.push("q")
			return
		end
		local now = recording.seconds()
		if now - since >= (step.after or 0) and (not step.when or step.when()) then
			if step.run then
				step.run()
			end
			index = index + 1
			-- A step may take long (making sound data in Lua): the next
			-- one counts from its end.
			since = recording.seconds()
		end
	end
end

return recording
