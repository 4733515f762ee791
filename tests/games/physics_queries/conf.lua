-- Only the physics module is wanted here.
function kivo.conf(t)
	for name in pairs(t.modules) do
		t.modules[name] = false
	end
	t.modules.physics = true
end
