function kivo.conf(t)
	t.title = "Sprites"
	t.identity = "kivo-example-sprites"
	t.fps = 60
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
end
