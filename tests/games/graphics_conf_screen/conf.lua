function kivo.conf(t)
	t.title = "Conf Screen"
	t.screen.width = 200
	t.screen.height = 100
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.thread = false
	t.modules.font = false
	t.modules.image = false
end
