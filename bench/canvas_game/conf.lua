-- The benchmark needs the screen and nothing that makes sound or threads.
function kivo.conf(t)
	t.title = "kivo canvas bench"
	t.screen.width = 320
	t.screen.height = 240
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.thread = false
end
