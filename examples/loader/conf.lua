function kivo.conf(t)
	t.title = "Loading in a worker thread"
	t.identity = "kivo-example-loader"
	t.fps = 60
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.joystick = false
end
