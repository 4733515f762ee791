-- Sound and audio with the main loop the playback part needs; the audio
-- runs on SDL's dummy driver, or its disk driver when recorded.
function kivo.conf(t)
	t.modules.physics = false
	t.modules.thread = false
	t.modules.joystick = false
	t.modules.font = false
	t.modules.image = false
	t.identity = "sound_files"
end
