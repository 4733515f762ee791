-- The benchmark needs the sound module only: no screen, no mixer.
function kivo.conf(t)
	t.title = "kivo sound bench"
	t.modules.graphics = false
	t.modules.audio = false
	t.modules.physics = false
	t.modules.thread = false
end
