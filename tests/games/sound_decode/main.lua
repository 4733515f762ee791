-- Decoding the sounds of tools/make_sound_fixtures.py through kivo.sound:
-- formats, argument forms, decoded sample values, and the errors.
local fixtures = require("fixtures")
local outcome = fixtures.outcome

local function path(name)
	return "sounds/" .. name
end

local function format(x)
	return x:getChannels() .. " channels, " .. x:getBits() .. " bits, " .. x:getSampleRate() .. " Hz"
end

-- Zero crossings (sign changes) of one channel, the loudest value, and the
-- length in seconds.
local function analyse(d, channel)
	local channels = d:getChannels()
	local count = d:getSize() / 2
	local crossings, peak, previous = 0, 0, nil
	for i = channel, count - 1, channels do
		local v = d:getSample(i)
		if math.abs(v) > peak then
			peak = math.abs(v)
		end
		local positive = v >= 0
		if previous ~= nil and positive ~= previous then
			crossings = crossings + 1
		end
		previous = positive
	end
	return crossings, peak, count / channels / d:getSampleRate()
end

-- The tone of one channel to the nearest 10 Hz and its peak to the nearest
-- 0.05, so that small differences in the decoders' arithmetic do not show.
local function tone(d, channel)
	local crossings, peak, seconds = analyse(d, channel)
	return string.format("%d Hz, peak %.2f", math.floor(crossings / 2 / seconds / 10 + 0.5) * 10,
		math.floor(peak * 20 + 0.5) / 20)
end

print("-- formats reported, by requested rate")
for _, name in ipairs({"sine440.ogg", "stereo.oga", "square.mod", "square.xm"}) do
	local reports = {}
	for _, rate in ipairs({44100, 22050, 8000}) do
		reports[#reports + 1] = rate .. ": " .. format(kivo.sound.newDecoder(path(name), 2048, rate))
	end
	print(name, "default: " .. format(kivo.sound.newDecoder(path(name))), table.concat(reports, "; "))
end
local decoder = kivo.sound.newDecoder(path("sine440.ogg"))
print("type", decoder:type(), decoder:typeOf("Decoder"), decoder:typeOf("Object"), decoder:typeOf("Data"))

print("-- whole sounds")
for _, case in ipairs({
	{"sine440.ogg", {}}, {"stereo.oga", {}}, {"square.mod", {}},
	{"square.mod", {2048, 22050}}, {"square.xm", {}},
}) do
	local d = kivo.sound.newSoundData(path(case[1]), unpack(case[2]))
	local tones = {}
	for channel = 0, d:getChannels() - 1 do
		tones[#tones + 1] = tone(d, channel)
	end
	local _, _, seconds = analyse(d, 0)
	print(case[1], table.concat(case[2], " "), d:getSize() .. " bytes", format(d),
		string.format("%.3f s", seconds), table.concat(tones, "; "))
end

print("-- the same samples whatever the buffer size")
-- Vorbis data decodes to the same samples exactly. The tracker library ends
-- a module within the read that finds its end, so there only the start is
-- compared, and the length must be within a buffer of the 2048-byte one.
for _, name in ipairs({"sine440.ogg", "stereo.oga", "square.mod"}) do
	local whole = kivo.sound.newSoundData(path(name), 2048)
	local tracker = name:find("%.mod$") ~= nil
	local verdicts = {}
	for _, size in ipairs({64, 66, 1000, 2050, 4096, 65536}) do
		local d = kivo.sound.newSoundData(path(name), size)
		local same = d:getSize() == whole:getSize()
		if tracker then
			same = math.abs(d:getSize() - whole:getSize()) < math.max(size, 2048)
		end
		for i = 0, math.min(d:getSize(), whole:getSize()) / 2 - 1 do
			same = same and d:getSample(i) == whole:getSample(i)
		end
		verdicts[#verdicts + 1] = size .. (same and " same" or " differs (" .. d:getSize() .. " bytes)")
	end
	print(name, whole:getSize() .. " bytes", table.concat(verdicts, ", "))
end

print("-- from a File, a name and a Decoder")
local byName = kivo.sound.newSoundData(path("stereo.oga"))
local byFile = kivo.sound.newSoundData(kivo.filesystem.newFile(path("stereo.oga")))
local fresh = kivo.sound.newDecoder(kivo.filesystem.newFile(path("stereo.oga")), 4096)
local byDecoder = kivo.sound.newSoundData(fresh)
local function same(a, b)
	if a:getSize() ~= b:getSize() then
		return false
	end
	for i = 0, a:getSize() / 2 - 1 do
		if a:getSample(i) ~= b:getSample(i) then
			return false
		end
	end
	return true
end
print("file", same(byName, byFile), "decoder", same(byName, byDecoder))
print("a decoder read to its end", byDecoder:getSize(), format(kivo.sound.newSoundData(fresh)),
	kivo.sound.newSoundData(fresh):getSize())
print("extra arguments after a decoder", kivo.sound.newSoundData(kivo.sound.newDecoder(path("square.mod"), 64, 8000), 1, 2):getSampleRate())

print("-- files the decoders refuse")
-- Three channels, which the mixer cannot convert; a module named as a WAV
-- file, which SDL's WAV loader gets.
for _, name in ipairs({"three.ogg", "square.wav"}) do
	print(name, outcome(kivo.sound.newDecoder, path(name)))
end

print("-- extensions")
kivo.filesystem.write("tune.mp3", kivo.filesystem.read(path("sine440.ogg")))
kivo.filesystem.write("SINE.OGG", kivo.filesystem.read(path("sine440.ogg")))
kivo.filesystem.write("square.MOD", kivo.filesystem.read(path("square.mod")))
kivo.filesystem.write("Sine.Oga", kivo.filesystem.read(path("sine440.ogg")))
kivo.filesystem.write("noextension", kivo.filesystem.read(path("sine440.ogg")))
for _, name in ipairs({"tune.mp3", "SINE.OGG", "square.MOD", "Sine.Oga", "noextension"}) do
	print(name, "newDecoder", outcome(kivo.sound.newDecoder, name))
	print(name, "newSoundData", outcome(kivo.sound.newSoundData, name))
end
print("missing.ogg", outcome(kivo.sound.newDecoder, "missing.ogg"))
print("missing.ogg", outcome(kivo.sound.newSoundData, "missing.ogg"))

print("-- buffer sizes and sample rates")
for _, case in ipairs({
	{"buffer 64", 64}, {"buffer 63", 63}, {"buffer 16777216", 16777216}, {"buffer 16777217", 16777217},
	{"buffer 0", 0}, {"buffer -2048", -2048}, {"buffer 2^31", 2 ^ 31}, {"buffer nan", 0 / 0},
	{"buffer '512'", "512"}, {"buffer 'big'", "big"}, {"buffer nil", nil, 22050},
	{"rate 4000", 2048, 4000}, {"rate 3999", 2048, 3999}, {"rate 192000", 2048, 192000},
	{"rate 192001", 2048, 192001}, {"rate 0", 2048, 0}, {"rate -inf", 2048, -math.huge},
	{"rate 22050.9", 2048, 22050.9},
}) do
	for _, name in ipairs({"square.mod", "sine440.ogg"}) do
		print(case[1], name, outcome(function()
			local d = kivo.sound.newDecoder(path(name), case[2], case[3])
			return format(d)
		end))
	end
end
print("newSoundData buffer 63", outcome(kivo.sound.newSoundData, path("square.mod"), 63))
print("newSoundData rate 3999", outcome(kivo.sound.newSoundData, path("square.mod"), 2048, 3999))

print("-- other first arguments")
for _, a in ipairs({{"none"}, {"nil", nil}, {"true", true}, {"a table", {}}, {"sound data", kivo.sound.newSoundData(1)}}) do
	print(a[1], outcome(kivo.sound.newDecoder, a[2]))
end

print("-- a module that never ends")
-- Hours of sound: decoding it whole stops at the limit of sound data.
print("endless.mod", outcome(kivo.sound.newSoundData, path("endless.mod"), 65536, 4000))
print("still usable", format(kivo.sound.newDecoder(path("endless.mod"))))

function kivo.run()
end
