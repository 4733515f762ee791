-- The constructor games call. A file name or File becomes a streaming
-- source over its decoder, or a static one when "static" is given; sound
-- data always becomes a static source.

local function isType(value, name)
	local meta = getmetatable(value)
	return type(meta) == "table" and type(meta.typeOf) == "function" and value:typeOf(name)
end

function kivo.audio.newSource(a, b)
	if type(a) == "string" then
		a = kivo.filesystem.newFile(a)
	end
	if type(a) == "userdata" then
		if isType(a, "File") then
			a = kivo.sound.newDecoder(a)
		end
		if isType(a, "Decoder") then
			if b == "static" then
				a = kivo.sound.newSoundData(a)
			end
			return kivo.audio.newSource1(a)
		end
		if isType(a, "SoundData") then
			return kivo.audio.newSource1(a)
		end
	end
	error("No matching overload", 2)
end
