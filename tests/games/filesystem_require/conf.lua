function kivo.conf(t)
	for name in pairs(t.modules) do
		t.modules[name] = false
	end
	print("conf.lua loaded through the game searcher")
end
