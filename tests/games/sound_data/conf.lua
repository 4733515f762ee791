-- Only the sound module (and the filesystem, which the boot script always
-- loads) is wanted here.
function kivo.conf(t)
	for name in pairs(t.modules) do
		t.modules[name] = false
	end
	t.modules.sound = true
end
