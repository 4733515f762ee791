-- Music and sound effects: a tracker tune streamed from a file while four
-- sound effects play over it, with the tune's notes scrolling past and the
-- effects' waveforms drawn from their samples.
--
-- Nothing is loaded from the game folder: tune.lua writes the music as a
-- tracker module into the save folder, which kivo.audio.newSource then
-- streams; the effects are SoundData filled sample by sample from a little
-- sine, square and noise arithmetic and played as static sources. On the
-- handheld every operation on a Lua number is a software floating-point
-- routine, so that arithmetic keeps to additions, multiplications and
-- table look-ups: the sine comes from a table made once, powers are
-- products, and each effect's waveform is drawn once into an image.
--
-- Controls: 1 to 4 play the effects; space pauses and resumes the music,
-- s stops or restarts it; up and down change the volume; escape quits.
-- Left alone, the effects play in turn.

local tune = require("tune")

-- The effects' sample rate: enough for these chip sounds (the mixer
-- converts them), and half the samples to work out of 22050.
local RATE = 11025
local music, patterns, order
local playing, musicClock = false, 0
local volume = 0.8
local effects = {}
local attractClock, attractNext = 0, 1

-- Sound data from a function of time in seconds and of the share of the
-- sound done, from 0 to 1 (values from -1 to 1).
local function synth(seconds, f)
	local count = math.floor(seconds * RATE)
	local data = kivo.sound.newSoundData(count, RATE, 16, 1)
	local step, doneStep = 1 / RATE, 1 / count
	for i = 0, count - 1 do
		data:setSample(i, f(i * step, i * doneStep))
	end
	return data
end

local function square(phase)
	return phase % 1 < 0.5 and 1 or -1
end

-- sin(2 pi phase) for a phase in turns, from a table of SINE_STEPS values
-- over one turn (plenty for a sound effect).
local SINE_STEPS = 512
local SINE = {}
for i = 0, SINE_STEPS - 1 do
	SINE[i] = math.sin(2 * math.pi * i / SINE_STEPS)
end
local function sine(phase)
	local k = phase % 1 * SINE_STEPS
	return SINE[k - k % 1]
end

local noiseSeed = 1
local function noise()
	noiseSeed = (noiseSeed * 1103515245 + 12345) % 2147483648
	return noiseSeed / 1073741824 - 1
end

local EFFECTS = {
	{ name = "coin", key = "1", colour = { 250, 210, 80 }, make = function()
		-- Two quick square notes, the second a fifth higher.
		return synth(0.25, function(t, done)
			local pitch = t < 0.07 and 988 or 1480
			return 0.3 * square(t * pitch) * (1 - done)
		end)
	end },
	{ name = "laser", key = "2", colour = { 240, 90, 200 }, make = function()
		-- A falling tone: the phase is the integral of the sliding pitch.
		return synth(0.3, function(t, done)
			local phase = 1600 * t - 2200 * t * t
			return 0.35 * sine(phase) * (1 - done)
		end)
	end },
	{ name = "jump", key = "3", colour = { 90, 220, 140 }, make = function()
		return synth(0.25, function(t, done)
			local phase = 200 * t + 1400 * t * t
			local fade = 1 - done
			return 0.3 * square(phase) * fade * fade
		end)
	end },
	{ name = "boom", key = "4", colour = { 250, 120, 60 }, make = function()
		-- Noise, smoothed more and more as it fades, so it rumbles out.
		local last = 0
		return synth(0.7, function(t, done)
			local smooth = 0.15 + 0.8 * done
			last = last * smooth + noise() * (1 - smooth)
			local fade = 1 - done
			local v = 1.6 * last * fade * fade
			return v < -1 and -1 or (v > 1 and 1 or v)
		end)
	end },
}

-- The waveform of sound data as the lowest and highest sample in each of
-- `width` columns.
local function waveform(data, width)
	local count = data:getSize() / 2
	local columns = {}
	for x = 1, width do
		local low, high = 0, 0
		for i = math.floor((x - 1) * count / width), math.floor(x * count / width) - 1, 4 do
			local v = data:getSample(i)
			low, high = math.min(low, v), math.max(high, v)
		end
		columns[x] = { low, high }
	end
	return columns
end

-- The waveform drawn into a picture the size of an effect's box, once: a
-- dark line in each column from the highest sample to the lowest, on a
-- clear background, so the box's flashing colour shows around it.
local BOX = 72
local function waveImage(wave)
	local data = kivo.image.newImageData(BOX, BOX)
	for column, v in ipairs(wave) do
		for y = math.floor(36 - v[2] * 30), math.floor(36 - v[1] * 30) do
			data:setPixel(2 + column, y, 10, 10, 20, 255)
		end
	end
	return kivo.graphics.newImage(data)
end

local function playEffect(effect)
	kivo.audio.stop(effect.source)
	kivo.audio.play(effect.source)
	effect.flash = 1
end

local function startMusic()
	music:rewind()
	music:play()
	playing, musicClock = true, 0
end

function kivo.load()
	kivo.graphics.setBackgroundColor(16, 18, 30)

	local bytes
	bytes, patterns, order = tune.song()
	kivo.filesystem.write("tune.mod", bytes)
	music = kivo.audio.newSource("tune.mod")
	music:setLooping(true)

	for i, e in ipairs(EFFECTS) do
		local data = e.make()
		effects[i] = {
			name = e.name, key = e.key, colour = e.colour, flash = 0,
			source = kivo.audio.newSource(data),
			wave = waveImage(waveform(data, 66)),
		}
	end
end

-- The music starts once the first frame is on the screen, so that the
-- mixer's work does not hold that frame back; so does the volume, which
-- below full scales every block the mixer makes, sound or silence.
local shown, started = false, false

function kivo.update(dt)
	if shown and not started then
		started = true
		kivo.audio.setVolume(volume)
		startMusic()
	end
	if playing then
		musicClock = musicClock + dt
	end
	for _, e in ipairs(effects) do
		e.flash = math.max(0, e.flash - dt * 3)
	end

	attractClock = attractClock + dt
	if attractClock > 1.2 then
		attractClock = 0
		playEffect(effects[attractNext])
		attractNext = attractNext % #effects + 1
	end
end

-- The tune's notes as a piano roll: one lane per channel, rows scrolling
-- from right to left past the line of the row that plays now.
local LANES = { { 80, 140, 250 }, { 120, 220, 200 }, { 250, 200, 90 }, { 200, 200, 200 } }
local function drawRoll(x, y, w, h)
	kivo.graphics.setColor(8, 10, 20, 255)
	kivo.graphics.rectangle("fill", x, y, w, h)
	local rows = tune.ROWS * #order
	local now = musicClock / tune.ROW_SECONDS
	local cellWidth = 6
	local playX = x + 60
	local laneHeight = h / tune.CHANNELS
	for i = -10, math.ceil((w - 60) / cellWidth) do
		local row = math.floor(now) + i
		local step = row % rows
		local notes = patterns[order[math.floor(step / tune.ROWS) + 1]][step % tune.ROWS]
		local cx = playX + (row - now) * cellWidth
		if cx >= x and cx + cellWidth <= x + w then
			for channel = 1, tune.CHANNELS do
				local note = notes[channel]
				if note then
					local c = LANES[channel]
					local lit = row == math.floor(now) and 1 or 0.6
					kivo.graphics.setColor(c[1] * lit, c[2] * lit, c[3] * lit, 255)
					local ny = y + channel * laneHeight - 3 - (note % 12) * (laneHeight - 6) / 12
					kivo.graphics.rectangle("fill", cx, ny - 2, cellWidth - 2, 3)
				end
			end
		end
	end
	kivo.graphics.setColor(255, 255, 255, 120)
	kivo.graphics.line(playX, y, playX, y + h)
end

-- What the music does; before it starts (until the second frame) it is
-- about to play.
local function musicStatus()
	if not started then
		return "playing"
	elseif not playing then
		return "paused"
	end
	return music:isStopped() and "stopped" or "playing"
end

function kivo.draw()
	shown = true
	kivo.graphics.print("Music: " .. musicStatus(), 8, 6)
	kivo.graphics.print(("volume %d%%"):format(volume * 100 + 0.5), 240, 6)
	drawRoll(8, 24, 304, 100)

	for i, e in ipairs(effects) do
		local x, y = 8 + (i - 1) * 77, 136
		local c = e.colour
		local f = 0.35 + 0.65 * e.flash
		kivo.graphics.setColor(c[1] * f, c[2] * f, c[3] * f, 255)
		kivo.graphics.rectangle("fill", x, y, BOX, BOX)
		kivo.graphics.setColor(10, 10, 20, 255)
		kivo.graphics.draw(e.wave, x, y)
		kivo.graphics.print(e.key .. " " .. e.name, x + 4, y + 74)
	end
	kivo.graphics.print("space: pause   s: stop   up/down: volume", 8, 224)
end

function kivo.keypressed(key)
	for _, e in ipairs(effects) do
		if key == e.key then
			playEffect(e)
		end
	end
	if key == " " then
		if playing then music:pause() else music:resume() end
		playing = not playing
	elseif key == "s" then
		if music:isStopped() then
			startMusic()
		else
			music:stop()
			playing = false
		end
	elseif key == "up" or key == "down" then
		volume = math.max(0, math.min(1, volume + (key == "up" and 0.1 or -0.1)))
		kivo.audio.setVolume(volume)
	elseif key == "escape" then
		kivo.event.quit()
	end
end
