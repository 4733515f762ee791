function kivo.conf(t)
	t.title = "Music and sound effects"
	t.identity = "kivo-example-music"
	t.fps = 60
	t.modules.physics = false
end
