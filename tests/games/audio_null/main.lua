-- Without a sound device the module stands in silently: sources are made,
-- keep their settings and are always stopped: play answers false.
function kivo.load()
	local static = kivo.audio.newSource(kivo.sound.newSoundData(44100))
	local stream = kivo.audio.newSource("tone440.ogg")
	for _, source in ipairs({static, stream}) do
		source:setLooping(true)
		source:setVolume(0.5)
		local played = source:play()
		print(source:type(), source:isStatic(), source:isStopped(), source:isLooping(), source:getVolume(), played)
		source:pause()
		source:resume()
		source:rewind()
		source:stop()
	end
	kivo.audio.setVolume(0.25)
	print(kivo.audio.getVolume(), kivo.audio.getNumSources())
	print(pcall(kivo.audio.newSource, 42))
	kivo.event.push("q")
end
