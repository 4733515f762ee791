-- Streaming sources: a 22050 Hz mono file plays at its true speed and to
-- its end, a looping one repeats, a paused one resumes where it was, and a
-- second stream silences and stops the first, which goes on later from
-- where it was.
local recording = require("recording")

local function stopped(source)
	return function() return source:isStopped() end
end

function kivo.load()
	local tone = kivo.audio.newSource("tone440.ogg")
	local whole = kivo.audio.newSource("tone440.ogg", "static")
	local burst = kivo.audio.newSource("burst.ogg")
	local quiet = kivo.audio.newSource("tone440.ogg")
	local paused = kivo.audio.newSource("tone440.ogg")
	local first = kivo.audio.newSource("tone440.ogg")
	local second = kivo.audio.newSource("burst.ogg")
	print("static", tone:isStatic(), whole:isStatic(), "stopped", tone:isStopped())
	quiet:setVolume(0.5)
	recording.schedule({
		{after = 0.1, run = function() tone:play() print("playing", tone:isStopped()) end},
		{when = stopped(tone), run = function() print("ended", tone:isStopped()) end},
		{after = 0.2, run = function() whole:play() end},
		{when = stopped(whole)},
		{after = 0.2, run = function() burst:setLooping(true) burst:play() end},
		{after = 1.0, run = function() print("looping", burst:isStopped()) burst:stop() print("stopped", burst:isStopped()) end},
		{after = 0.2, run = function() quiet:play() end},
		{when = stopped(quiet)},
		{after = 0.2, run = function() paused:play() end},
		{after = 0.3, run = function() paused:pause() print("paused", paused:isStopped()) end},
		{after = 0.3, run = function() paused:resume() end},
		{when = stopped(paused)},
		{after = 0.2, run = function() first:play() end},
		{after = 0.3, run = function() second:play() print("silenced", first:isStopped()) end},
		{when = stopped(second), after = 0.2, run = function() first:play() end},
		{when = stopped(first)},
		{after = 0.2},
	})
end
