function kivo.conf(t)
	t.identity = "overlay"
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.fps = 30
	if arg[2] == "off" then
		t.workbench = false
	end
end
