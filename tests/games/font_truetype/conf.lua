function kivo.conf(t)
	for name in pairs(t.modules) do
		t.modules[name] = false
	end
	t.modules.filesystem = true
	t.modules.image = true
	t.modules.font = true
end
