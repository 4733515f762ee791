-- Sound data made from a shape: its size and format, the sample accessors
-- with their index and value forms, and the shapes that are refused.
local fixtures = require("fixtures")
local outcome = fixtures.outcome

local function describe(d)
	return d:type() .. " " .. d:getSize() .. " bytes, " .. d:getChannels() .. " channels, "
		.. d:getBits() .. " bits, " .. d:getSampleRate() .. " Hz"
end

-- A sample as the integer the data stores: the read value times the scale
-- (32767 for 16 bits, 255 for 8), which is exact for stored integers.
local function stored(d, i)
	local scale = d:getBits() == 16 and 32767 or 255
	local v = d:getSample(i) * scale
	return string.format("%d", v >= 0 and math.floor(v + 0.5) or -math.floor(-v + 0.5))
end

local function all(d)
	local values = {}
	for i = 0, d:getSize() / (d:getBits() / 8) - 1 do
		values[#values + 1] = stored(d, i)
	end
	return table.concat(values, " ")
end

print("-- shapes")
for _, args in ipairs({{4}, {10, 22050, 8, 1}, {0}, {3, 8000, 16, 1}, {5, 48000, 8, 2}, {"6"}, {2.9, 11025.7, 16, 2}}) do
	local d = kivo.sound.newSoundData(unpack(args))
	print(table.concat(args, ", "), describe(d), "samples: " .. all(d))
end
local d4 = kivo.sound.newSoundData(4)
print("pointer", type(d4:getPointer()), "is Data", d4:typeOf("Data"), "is SoundData", d4:typeOf("SoundData"))

print("-- 16-bit values")
local d = kivo.sound.newSoundData(2, 44100, 16, 1)
d:setSample(0, 0.5)
print("0.5 reads", string.format("%.6f", d:getSample(0)))
for _, v in ipairs({
	{"1", 1}, {"-1", -1}, {"0.5", 0.5}, {"-0.5", -0.5}, {"0.25", 0.25}, {"1e-9", 1e-9},
	{"1.0001", 1.0001}, {"-1.0001", -1.0001}, {"2", 2}, {"-2", -2}, {"1e300", 1e300},
	{"-1e300", -1e300}, {"inf", math.huge}, {"-inf", -math.huge}, {"nan", 0 / 0},
	{"'0.75'", "0.75"}, {"'loud'", "loud"}, {"true", true}, {"nil", nil},
}) do
	d:setSample(0, 0.125)
	d:setSample(0, v[2])
	print(v[1], "stores", stored(d, 0))
end

print("-- 8-bit values")
local e = kivo.sound.newSoundData(2, 44100, 8, 1)
e:setSample(0, 1)
print("1 reads", e:getSample(0))
for _, v in ipairs({
	{"1", 1}, {"0.5", 0.5}, {"-0.5", -0.5}, {"0", 0}, {"2", 2}, {"-2", -2}, {"1e300", 1e300},
	{"inf", math.huge}, {"-inf", -math.huge}, {"nan", 0 / 0}, {"{}", {}},
}) do
	e:setSample(0, 0.25)
	e:setSample(0, v[2])
	print(v[1], "stores", stored(e, 0))
end

print("-- indices")
local f = kivo.sound.newSoundData(10, 22050, 8, 1)
for i = 0, 9 do
	f:setSample(i, i / 255)
end
for _, i in ipairs({
	{"0", 0}, {"9", 9}, {"1.9", 1.9}, {"-0.5", -0.5}, {"'3'", "3"}, {"10", 10}, {"-1", -1},
	{"2^40", 2 ^ 40}, {"-2^40", -2 ^ 40}, {"inf", math.huge}, {"'x'", "x"}, {"nil", nil}, {"{}", {}},
	{"nan", 0 / 0},
}) do
	print("getSample " .. i[1], outcome(function() return stored(f, i[2]) end))
end
for _, i in ipairs({{"10", 10}, {"-1", -1}, {"2^40", 2 ^ 40}, {"-inf", -math.huge}}) do
	f:setSample(i[2], 1)
end
print("after writes out of range", all(f))
f:setSample("x", 1)
print("after a write at 'x'", all(f))
f:setSample("5", 0)
print("after a write at '5'", all(f))
print("setSample nan", outcome(f.setSample, f, 0 / 0, 1))

print("-- refused shapes")
local shapes = {
	{"bits 0", 1, 44100, 0, 1}, {"bits 1", 1, 44100, 1, 1}, {"bits 4", 1, 44100, 4, 1},
	{"bits 7", 1, 44100, 7, 1}, {"bits 12", 1, 44100, 12, 1}, {"bits 24", 1, 44100, 24, 1},
	{"bits 32", 1, 44100, 32, 1}, {"bits -16", 1, 44100, -16, 1},
	{"channels 0", 1, 44100, 16, 0}, {"channels 3", 1, 44100, 16, 3}, {"channels -1", 1, 44100, 8, -1},
	{"samples -1", -1}, {"samples -2^31", -2 ^ 31},
	{"rate 0", 1, 0}, {"rate 3999", 1, 3999}, {"rate 4000", 1, 4000}, {"rate 192000", 1, 192000},
	{"rate 192001", 1, 192001}, {"rate -44100", 1, -44100},
	{"samples 2^30 at 16 bits", 2 ^ 30},
	{"samples 2^31", 2 ^ 31}, {"samples nan", 0 / 0}, {"samples inf", math.huge},
	{"rate 2^32", 1, 2 ^ 32}, {"bits nan", 1, 44100, 0 / 0}, {"channels -inf", 1, 44100, 16, -math.huge},
}
for _, s in ipairs(shapes) do
	print(s[1], outcome(function() return describe(kivo.sound.newSoundData(unpack(s, 2))) end))
end

print("-- other first arguments")
for _, a in ipairs({{"none"}, {"nil", nil}, {"true", true}, {"a table", {}}, {"sound data", d4}}) do
	print(a[1], outcome(kivo.sound.newSoundData, a[2]))
end

function kivo.run()
end
