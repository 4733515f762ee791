-- Sets the master volume over and over while the main state plays and
-- reads it, and leaves it at one half.
require("kivo.audio")
for i = 1, 20000 do
	kivo.audio.setVolume(i % 2 == 0 and 0.25 or 0.75)
end
kivo.audio.setVolume(0.5)
kivo.thread.getThread("main"):send("done", true)
