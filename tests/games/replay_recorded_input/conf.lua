function kivo.conf(t)
	t.title = "Kivo recorded input"
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.thread = false
end
