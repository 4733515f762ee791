function kivo.conf(t)
	t.title = "Loopback chat"
	t.identity = "kivo-example-chat"
	t.fps = 60
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.joystick = false
end
