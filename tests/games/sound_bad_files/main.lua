-- Damaged sound files: each one is refused with an error naming the file,
-- or decodes to what is there. None may crash, hang or take memory without
-- bound. The damaged copies are written to the save folder.
local sounds = {
	ogg = kivo.filesystem.read("sounds/sine440.ogg"),
	mod = kivo.filesystem.read("sounds/square.mod"),
}
local whole = {
	ogg = kivo.sound.newSoundData("sounds/sine440.ogg"):getSize(),
	mod = kivo.sound.newSoundData("sounds/square.mod"):getSize(),
}

-- What decoding the bytes under the name gives: the error with the file
-- name checked and taken off, or the size and format of the data.
local function decode(name, bytes)
	if bytes then
		kivo.filesystem.write(name, bytes)
	end
	local ok, result = pcall(kivo.sound.newSoundData, name)
	if not ok then
		local message = result:gsub("^[^:]*:%d+: ", "")
		local prefix = name .. ": "
		if message:sub(1, #prefix) == prefix then
			return "refused: " .. message:sub(#prefix + 1)
		end
		return "error without the file's name: " .. message
	end
	return "decoded " .. result:getSize() .. " bytes, " .. result:getChannels() .. " channels, "
		.. result:getBits() .. " bits, " .. result:getSampleRate() .. " Hz"
end

print("-- zero bytes")
print("empty.ogg", decode("empty.ogg", ""))
print("empty.mod", decode("empty.mod", ""))

print("-- mislabelled")
print("Ogg as .mod", decode("ogg.mod", sounds.ogg))
print("Ogg as .wav", decode("ogg.wav", sounds.ogg))
print("module as .ogg", decode("mod.ogg", sounds.mod))
print("text as .ogg", decode("text.ogg", "OggS is not enough to be a stream"))
print("text as .mod", decode("text.mod", "just some words"))

print("-- corrupt headers")
for _, name in ipairs({"no_channels.ogg", "huge_rate.ogg"}) do
	print(name, decode("sounds/" .. name))
end
-- Bytes changed without their page checksums: the reader drops those pages.
local function changed(bytes, at, value)
	return bytes:sub(1, at - 1) .. value .. bytes:sub(at + #value)
end
print("capture pattern", decode("capture.ogg", changed(sounds.ogg, 1, "Ogx")))
print("identification header", decode("ident.ogg", changed(sounds.ogg, 30, "xxxx")))
print("setup header", decode("setup.ogg", changed(sounds.ogg, 200, string.rep("\255", 16))))
print("audio page", decode("audio.ogg", changed(sounds.ogg, 3500, string.rep("\0", 32))))
print("module signature", decode("signature.mod", changed(sounds.mod, 1081, "XXXX")))
print("module order count", decode("orders.mod", changed(sounds.mod, 951, "\255")))
print("module sample volume", decode("volume.mod", changed(sounds.mod, 21 + 25, "\255")))

print("-- huge declared lengths")
for _, name in ipairs({"huge_length.ogg", "huge_sample.mod", "huge_patterns.mod"}) do
	print(name, decode("sounds/" .. name))
end

print("-- truncated")
-- Every cut of the file (in steps), summed up: how many were refused, how
-- many decoded to no more than the whole file, and the sizes of longer
-- results (a cut module may read as another layout of module).
for _, kind in ipairs({"ogg", "mod"}) do
	local bytes = sounds[kind]
	local outcomes = {}
	local step = kind == "ogg" and 7 or 5
	for length = 0, #bytes - 1, step do
		local result = decode("cut." .. kind, bytes:sub(1, length))
		local size = tonumber(result:match("^decoded (%d+) bytes"))
		if size and size <= whole[kind] then
			result = "decoded no more than the whole file"
		end
		outcomes[result] = (outcomes[result] or 0) + 1
	end
	local verdicts = {}
	for verdict, count in pairs(outcomes) do
		verdicts[#verdicts + 1] = verdict .. " x" .. count
	end
	table.sort(verdicts)
	print(kind, #bytes .. " bytes", table.concat(verdicts, "; "))
end

print("-- noise")
-- Bytes from a fixed generator, so every run sees the same noise.
local seed = 12345
local function noise(count)
	local bytes = {}
	for i = 1, count do
		seed = (seed * 1103515245 + 12345) % 2147483648
		bytes[i] = string.char(math.floor(seed / 65536) % 256)
	end
	return table.concat(bytes)
end
for _, name in ipairs({"noise.ogg", "noise.mod", "noise.s3m", "noise.it", "noise.xm"}) do
	print(name, decode(name, noise(3000)))
end
print("Ogg header then noise", decode("tail.ogg", sounds.ogg:sub(1, 3000) .. noise(3000)))

function kivo.run()
end
