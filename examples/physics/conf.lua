function kivo.conf(t)
	t.title = "Physics playground"
	t.identity = "kivo-example-physics"
	t.fps = 60
	t.modules.audio = false
	t.modules.sound = false
	t.modules.joystick = false
end
