-- The sound cases of bench/armel_examples.sh, which puts music.ogg (10 s of
-- Ogg Vorbis, 44100 Hz stereo) beside this file:
--   kivo <folder> decode
-- The main loop's second frame decodes music.ogg into sound data through
-- kivo.sound.newSoundData and keeps it, so that the third frame frees
-- nothing; the first and third frames decode nothing. The second frame's
-- instructions less the third's are the decode's.
--   kivo <folder> stream <result file>
-- Under SDL's disk driver: the first frame starts streaming music.ogg with
-- eight 22050 Hz mono effects looping over it (made before the first
-- frame, so that making them is not counted). The disk file's size is read just before
-- the second frame is presented and again just before the one in which the
-- music has stopped; the result file gets "<frame> <frame> <bytes>": the
-- audio thread's instructions between those two presentations made those
-- bytes of sound. Then the game quits.
local mode, result = arg[2], arg[3]
local frames = 0
local data, music, effects, firstWritten, stopped

local function written()
	local file = assert(io.open(os.getenv("SDL_DISKAUDIOFILE"), "rb"))
	local size = file:seek("end")
	file:close()
	return size
end

function kivo.load()
	if mode == "stream" then
		music = kivo.audio.newSource("music.ogg")
		-- A tenth of a second each, looped: the mix costs what longer ones
		-- would, and making them takes the emulator seconds, not minutes.
		effects = {}
		for i = 1, 8 do
			local sound = kivo.sound.newSoundData(2205, 22050, 16, 1)
			for s = 0, 2204 do
				sound:setSample(s, 0.1 * math.sin(s * i / 20))
			end
			effects[i] = kivo.audio.newSource(sound)
			effects[i]:setLooping(true)
		end
	end
end

function kivo.update()
	frames = frames + 1
	if mode == "decode" and frames == 2 then
		data = kivo.sound.newSoundData("music.ogg")
	elseif mode == "stream" and frames == 1 then
		music:play()
		for _, effect in ipairs(effects) do
			effect:play()
		end
	elseif mode == "stream" and frames > 2 and music:isStopped() then
		stopped = true
	end
end

function kivo.draw()
	kivo.graphics.print(mode .. " " .. frames, 10, 10)
	if mode == "stream" and frames == 2 then
		firstWritten = written()
	elseif stopped then
		local file = assert(io.open(result, "w"))
		file:write(string.format("2 %d %d\n", frames, written() - firstWritten))
		file:close()
		kivo.event.push("q")
		stopped = false
	end
end
