function kivo.conf(t)
	t.screen.width = 64
	t.screen.height = 48
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.thread = false
end
