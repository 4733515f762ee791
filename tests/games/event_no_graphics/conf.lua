function kivo.conf(t)
	t.modules.graphics = false
	t.modules.audio = false
end
