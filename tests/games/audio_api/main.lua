-- The functions of kivo.audio and the methods of Source: what they answer
-- and the errors they raise.
local fixtures = require("fixtures")

local function show(label, f, ...)
	print(label, fixtures.outcome(f, ...))
end

function kivo.load()
	local data = kivo.sound.newSoundData(44100 * 2 * 2)
	local static = kivo.audio.newSource(data)
	local stream = kivo.audio.newSource("tone440.ogg")
	local decoder = kivo.sound.newDecoder("tone440.ogg")

	print("-- constructors")
	show("sound data", function() return static:isStatic(), static:type() end)
	show("file", function() return stream:isStatic() end)
	show("file static", function() return kivo.audio.newSource("tone440.ogg", "static"):isStatic() end)
	show("File object", function() return kivo.audio.newSource(kivo.filesystem.newFile("tone440.ogg")):isStatic() end)
	show("decoder", function() return kivo.audio.newSource(decoder):isStatic() end)
	show("newSource1 data", function() return kivo.audio.newSource1(data):isStatic() end)
	show("newSource1 decoder", function() return kivo.audio.newSource1(decoder):isStatic() end)
	for _, bad in ipairs({{"number", 42}, {"nil", nil}, {"table", {}}, {"Source", static}, {"file handle", io.stdout}}) do
		show("newSource " .. bad[1], kivo.audio.newSource, bad[2])
		show("newSource1 " .. bad[1], kivo.audio.newSource1, bad[2])
	end
	show("missing file", kivo.audio.newSource, "missing.ogg")

	print("-- module")
	show("getNumSources", function() return kivo.audio.getNumSources(), static:play(), stream:play(), kivo.audio.getNumSources() end)
	show("volume", function() kivo.audio.setVolume(0.5) return kivo.audio.getVolume() end)
	show("volume narrowed", function() kivo.audio.setVolume(0.1) return kivo.audio.getVolume() == 0.1 end)
	kivo.audio.setVolume(1)
	show("position", kivo.audio.getPosition)
	show("set position", function() kivo.audio.setPosition(1, 2, 3) return kivo.audio.getPosition() end)
	show("orientation", kivo.audio.getOrientation)
	show("set orientation", function() kivo.audio.setOrientation(1, 0, 0, 0, 0, 1) return kivo.audio.getOrientation() end)
	show("velocity", kivo.audio.getVelocity)
	show("set velocity", function() kivo.audio.setVelocity(-1, 0.5, 2) return kivo.audio.getVelocity() end)
	show("setVolume()", kivo.audio.setVolume)
	show("setVolume('x')", kivo.audio.setVolume, "x")
	show("setPosition(1, 2)", kivo.audio.setPosition, 1, 2)
	show("setOrientation(1, 2, 3, 4, 5)", kivo.audio.setOrientation, 1, 2, 3, 4, 5)
	show("setVelocity()", kivo.audio.setVelocity)
	show("play()", kivo.audio.play)
	show("play(42)", kivo.audio.play, 42)
	for _, name in ipairs({"stop", "pause", "resume", "rewind"}) do
		show(name .. "()", kivo.audio[name])
		show(name .. "(nil)", kivo.audio[name], nil)
		show(name .. "(data)", kivo.audio[name], data)
	end
	show("stop() stops every source", function() kivo.audio.stop() return static:isStopped(), stream:isStopped(), kivo.audio.getNumSources() end)
	show("stop(source)", function() static:play() stream:play() kivo.audio.stop(static) kivo.audio.stop(stream) return static:isStopped(), stream:isStopped() end)
	show("play(source)", function() return kivo.audio.play(stream), stream:isStopped() end)
	show("pause, resume, rewind", function() kivo.audio.pause(stream) kivo.audio.resume(stream) kivo.audio.rewind(stream) return stream:isStopped() end)

	print("-- source")
	show("defaults", function() return static:getPitch(), static:getVolume(), static:isLooping() end)
	show("pitch", function() static:setPitch(2) return static:getPitch() end)
	show("volume", function() stream:setVolume(0.25) return stream:getVolume() end)
	show("looping", function() stream:setLooping(1) return stream:isLooping() end)
	show("looping nil", function() stream:setLooping() return stream:isLooping() end)
	for _, name in ipairs({"Position", "Velocity", "Direction"}) do
		show(name:lower(), static["get" .. name], static)
		show("set " .. name:lower(), function() static["set" .. name](static, 4, 5, 6) return static["get" .. name](static) end)
		show("set" .. name .. "(1, 2)", static["set" .. name], static, 1, 2)
	end
	show("setPitch()", static.setPitch, static)
	show("setVolume('loud')", static.setVolume, static, "loud")
	show("play on data", static.play, data)
	show("isStopped on nothing", static.isStopped)
	show("released", function() local s = kivo.audio.newSource(data) s:__gc() return s:isStopped() end)
	kivo.event.push("q")
end
