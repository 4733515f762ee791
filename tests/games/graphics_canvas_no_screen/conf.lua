-- No screen is opened at start-up.
function kivo.conf(t)
	t.screen = false
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.thread = false
end
