function kivo.conf(t)
	t.title = "Breakout"
	t.identity = "kivo-example-breakout"
	t.fps = 60
	t.modules.physics = false
end
