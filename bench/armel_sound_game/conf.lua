function kivo.conf(t)
	t.title = "kivo armel sound"
	t.modules.physics = false
	t.modules.thread = false
end
