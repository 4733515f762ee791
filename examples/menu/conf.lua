function kivo.conf(t)
	t.title = "Text, fonts and a menu"
	t.identity = "kivo-example-menu"
	t.fps = 60
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.joystick = false
end
