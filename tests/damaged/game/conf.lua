function kivo.conf(t)
	t.modules.physics = false
	t.modules.thread = false
	t.modules.joystick = false
end
