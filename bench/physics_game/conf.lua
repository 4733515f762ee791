function kivo.conf(t)
	t.title = "Physics budget"
	t.fps = 60
	t.modules.audio = false
	t.modules.sound = false
	t.modules.joystick = false
end
