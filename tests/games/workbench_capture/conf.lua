function kivo.conf(t)
	t.identity = "capture"
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	-- Frames a tenth of a second apart: each is shown long enough to be a
	-- frame of its own in a recording, however loaded the machine.
	t.fps = 10
	if arg[2] == "off" then
		t.workbench = false
	end
end
