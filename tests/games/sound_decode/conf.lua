-- Only the sound module (and the filesystem, which the boot script always
-- loads) is wanted here; the identity gives the game a save folder to write
-- files with other extensions into.
function kivo.conf(t)
	for name in pairs(t.modules) do
		t.modules[name] = false
	end
	t.modules.sound = true
	t.identity = "sound_decode"
end
