function kivo.conf(t)
	t.title = "mapPixel cost"
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.joystick = false
end
