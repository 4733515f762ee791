function kivo.conf(t)
	t.fps = 30
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
end
