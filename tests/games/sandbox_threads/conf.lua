function kivo.conf(t)
	t.identity = "threads"
	t.modules.graphics = false
	t.modules.audio = false
	t.modules.physics = false
	t.modules.sound = false
	t.modules.font = false
end
