function kivo.conf(t)
	t.title = "Joypad"
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
end
