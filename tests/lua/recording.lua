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

-- A ramp: 44100 Hz 16-bit mono whose value at frame i is floor(i / 4) + 1,
-- so the recording tells which frame of the sound it holds, within four
-- (recording.py's ramp_runs reads it back). As sound data, and as the
-- bytes of a WAV file.
local function rampValue(i)
	return math.floor(i / 4) + 1
end

function recording.ramp(seconds)
	local frames = math.floor(seconds * 44100)
	local data = kivo.sound.newSoundData(frames, 44100, 16, 1)
	for i = 0, frames - 1 do
		-- Half a step up, as the stored value is truncated.
		data:setSample(i, (rampValue(i) + 0.5) / 32767)
	end
	return data
end

local function littleEndian(n, bytes)
	local out = {}
	for i = 1, bytes do
		out[i] = string.char(n % 256)
		n = math.floor(n / 256)
	end
	return table.concat(out)
end

function recording.rampWave(seconds)
	local frames = math.floor(seconds * 44100)
	local samples = {}
	for i = 0, frames - 1 do
		samples[i + 1] = littleEndian(rampValue(i), 2)
	end
	local data = table.concat(samples)
	return "RIFF" .. littleEndian(36 + #data, 4) .. "WAVEfmt " .. littleEndian(16, 4)
		.. littleEndian(1, 2) .. littleEndian(1, 2) .. littleEndian(44100, 4) .. littleEndian(88200, 4)
		.. littleEndian(2, 2) .. littleEndian(16, 2) .. "data" .. littleEndian(#data, 4) .. data
end

-- A step's "when" that waits for the source to be silent.
function recording.stopped(source)
	return function() return source:isStopped() end
end

-- Writes "name seconds", where the source is (its tell()), to standard
-- error, for recording.py's tells to read beside the recording.
function recording.note(name, source)
	io.stderr:write(name, " ", string.format("%.6f", source:tell()), "\n")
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
