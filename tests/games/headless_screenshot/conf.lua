function kivo.conf(t)
	t.identity = "shots"
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	-- A game without a screen has no frame to save.
	if arg[2] == "no_screen" then
		t.modules.graphics = false
	end
end
