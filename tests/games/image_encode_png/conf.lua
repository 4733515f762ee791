function kivo.conf(t)
	t.identity = "encode_png"
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
end
