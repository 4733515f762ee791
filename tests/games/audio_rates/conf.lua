-- The identity gives the game a save folder for the WAV files it streams.
function kivo.conf(t)
	t.identity = "audio_rates"
	t.modules.physics = false
	t.modules.thread = false
	t.modules.font = false
	t.modules.image = false
end
