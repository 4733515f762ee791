-- The game needs the screen and the physics, nothing that makes sound or
-- threads.
function kivo.conf(t)
	t.title = "kivo frame costs"
	t.screen.width = 320
	t.screen.height = 240
	t.modules.audio = false
	t.modules.sound = false
	t.modules.thread = false
end
