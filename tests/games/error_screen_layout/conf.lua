-- The screen size is this game's second and third arguments.
function kivo.conf(t)
	t.screen.width = tonumber(arg[3])
	t.screen.height = tonumber(arg[4])
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.thread = false
end
