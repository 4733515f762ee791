function kivo.conf(t)
	for name in pairs(t.modules) do
		t.modules[name] = false
	end
	t.identity = "names"
end
