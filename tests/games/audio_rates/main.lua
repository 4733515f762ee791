-- A 440 Hz tone of 0.5 s at half of full scale, at 48000 and 32000 Hz, as
-- sound data and as streamed WAV files, played one after another with
-- silence between them.
local recording = require("recording")

-- n as a little-endian unsigned number of the given bytes.
local function le(n, bytes)
	local t = {}
	for i = 1, bytes do
		t[i] = string.char(n % 256)
		n = math.floor(n / 256)
	end
	return table.concat(t)
end

-- A 16-bit PCM WAV file of the tone.
local function wav(frequency, seconds, amplitude, rate, channels)
	local samples = {}
	for i = 0, math.floor(seconds * rate) - 1 do
		local v = math.floor(amplitude * 32767 * math.sin(2 * math.pi * frequency * i / rate) + 0.5)
		local sample = le(v % 65536, 2)
		for _ = 1, channels do
			samples[#samples + 1] = sample
		end
	end
	local data = table.concat(samples)
	return "RIFF" .. le(36 + #data, 4) .. "WAVE"
		.. "fmt " .. le(16, 4) .. le(1, 2) .. le(channels, 2) .. le(rate, 4)
		.. le(rate * channels * 2, 4) .. le(channels * 2, 2) .. le(16, 2)
		.. "data" .. le(#data, 4) .. data
end

local function static(rate, bits, channels)
	return kivo.audio.newSource(recording.tone(440, 0.5, 0.5, rate, bits, channels))
end

local function stream(rate, channels)
	local name = "tone" .. rate .. ".wav"
	kivo.filesystem.write(name, wav(440, 0.5, 0.5, rate, channels))
	return kivo.audio.newSource(name)
end

function kivo.load()
	local sources = {
		{"48000 16 1", static(48000, 16, 1)},
		{"32000 8 2", static(32000, 8, 2)},
		{"48000 16 2", stream(48000, 2)},
		{"32000 16 1", stream(32000, 1)},
	}
	local steps = {}
	for _, entry in ipairs(sources) do
		local source = entry[2]
		steps[#steps + 1] = {after = 0.2, run = function() source:play() end}
		steps[#steps + 1] = {when = function() return source:isStopped() end}
		print(entry[1], source:isStatic() and "static" or "stream")
	end
	steps[#steps + 1] = {after = 0.2}
	recording.schedule(steps)
end
