-- Writes a small four-channel tracker module (the Protracker "M.K." format)
-- from Lua: the music of this example, made at run time so that no binary
-- file is needed. The sound module decodes such files as it streams them.
--
-- tune.song() returns the file's bytes and, for drawing, the notes of each
-- pattern as patterns[p][row][channel] = note number (1 is C in octave 1).

local tune = {}

tune.ROWS = 64
tune.CHANNELS = 4
-- The format's default speed (6 ticks a row) and tempo (125, 20 ms a tick).
tune.ROW_SECONDS = 6 * 0.02

-- Protracker periods of C to B in octaves 1 to 3: lower periods play higher.
local PERIODS = {
	856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
	428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
	214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
}

local function word(v) -- big-endian 16-bit
	return string.char(math.floor(v / 256) % 256, v % 256)
end

-- Signed 8-bit sample values as bytes.
local function bytes(values)
	local out = {}
	for i, v in ipairs(values) do
		out[i] = string.char(math.floor(v) % 256)
	end
	return table.concat(out)
end

-- The instruments: three waveforms of one cycle, looped, and a burst of
-- fading noise played once for the drums.
local function instruments()
	local square, triangle, saw, noise = {}, {}, {}, {}
	for i = 0, 31 do square[i + 1] = i < 16 and 50 or -50 end
	for i = 0, 63 do
		triangle[i + 1] = i < 32 and (-64 + 4 * i) or (192 - 4 * i)
		saw[i + 1] = -64 + 2 * i
	end
	local seed = 12345
	for i = 1, 2048 do
		seed = (seed * 1103515245 + 12345) % 2147483648
		local left = 1 - i / 2048
		local fade = left * left * left
		noise[i] = (seed / 2147483648 * 2 - 1) * 100 * fade
	end
	return {
		{ name = "square", data = bytes(square), volume = 40, loop = true },
		{ name = "triangle", data = bytes(triangle), volume = 48, loop = true },
		{ name = "saw", data = bytes(saw), volume = 30, loop = true },
		{ name = "noise", data = bytes(noise), volume = 48, loop = false },
	}
end

local function sampleHeader(s)
	local words = #s.data / 2
	return (s.name .. string.rep("\0", 22 - #s.name)) .. word(words) .. string.char(0, s.volume)
		.. word(0) .. word(s.loop and words or 1)
end

-- One cell: a note of an instrument (both 0 for an empty cell), no effect.
local function cell(note, instrument)
	local period = note and PERIODS[note] or 0
	instrument = instrument or 0
	return string.char(math.floor(period / 256), period % 256, instrument * 16, 0)
end

-- The song: A minor, F, C, G, sixteen rows each; bass and arpeggio on
-- the first channels, a melody on the third in the second pattern only,
-- drums on the fourth. Notes are counted from C in octave 1.
local CHORDS = { { 10, 13, 17 }, { 6, 10, 13 }, { 1, 5, 8 }, { 8, 12, 15 } }
local MELODY = {
	[0] = 29, [4] = 31, [8] = 32, [12] = 31, [14] = 29,
	[16] = 29, [20] = 25, [24] = 24, [28] = 25,
	[32] = 24, [36] = 20, [40] = 22, [44] = 24, [46] = 25,
	[48] = 27, [52] = 24, [56] = 22, [60] = 20,
}

local function pattern(withMelody)
	local rows = {}
	for row = 0, tune.ROWS - 1 do
		local chord = CHORDS[math.floor(row / 16) + 1]
		local notes = {}
		if row % 4 == 0 then notes[1] = chord[1] elseif row % 4 == 2 then notes[1] = chord[1] + 12 end
		notes[2] = chord[row % 3 + 1] + 12
		if withMelody then notes[3] = MELODY[row] end
		if row % 8 == 0 then notes[4] = 1 elseif row % 8 == 4 then notes[4] = 13 elseif row % 2 == 0 then notes[4] = 36 end
		rows[row] = notes
	end
	return rows
end

function tune.song()
	local samples = instruments()
	local patterns = { [0] = pattern(false), [1] = pattern(true) }
	local order = { 0, 1 }

	local out = { "kivo example tune" .. string.rep("\0", 3) }
	for i = 1, 31 do
		out[#out + 1] = samples[i] and sampleHeader(samples[i]) or (string.rep("\0", 22) .. word(0) .. "\0\0" .. word(0) .. word(1))
	end
	out[#out + 1] = string.char(#order, 127)
	local orderTable = {}
	for i = 1, 128 do orderTable[i] = string.char(order[i] or 0) end
	out[#out + 1] = table.concat(orderTable)
	out[#out + 1] = "M.K."
	for p = 0, #patterns do
		for row = 0, tune.ROWS - 1 do
			for channel = 1, tune.CHANNELS do
				local note = patterns[p][row][channel]
				out[#out + 1] = cell(note, note and channel)
			end
		end
	end
	for _, s in ipairs(samples) do
		out[#out + 1] = s.data
	end
	return table.concat(out), patterns, order
end

return tune
