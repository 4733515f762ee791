-- The game's own scale is its second argument ("-" for none).
function kivo.conf(t)
	t.title = "Kivo scale test"
	t.screen.scale = tonumber(arg[2])
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
end
