function kivo.conf(t)
	t.screen.width = 40
	t.screen.height = 30
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.thread = false
end
