function kivo.conf(t)
	t.modules.audio = false
end
