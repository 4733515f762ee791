function kivo.conf(t)
	t.title = "Painting on image data"
	t.identity = "kivo-example-paint"
	t.fps = 60
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.joystick = false
end
