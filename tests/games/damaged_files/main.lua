-- Damaged files that once crashed a loader, each loaded every way a game
-- can: each must be refused with a clear error (or load).
local outcome = require("fixtures").outcome

local function listen(milliseconds)
	for _ = 1, milliseconds / 10 do
		kivo.timer.sleep(10)
	end
end

-- Plays the source twice, as a game replays a sound: the second play of a
-- stream starts it over with a seek.
local function play(kind)
	return function(path)
		local source = kivo.audio.newSource(path, kind)
		for _ = 1, 2 do
			source:play()
			listen(50)
			source:stop()
		end
	end
end

local sound = {
	{"decoder", function(path) kivo.sound.newDecoder(path) end},
	{"sound data", function(path) kivo.sound.newSoundData(path) end},
	{"static source", play("static")},
	{"stream source", play("stream")},
}

local picture = {
	{"image data", function(path) kivo.image.newImageData(path) end},
	{"image", function(path) kivo.graphics.newImage(path) end},
}

local cases = {
	-- A PCX header whose bytes per line read as -1 (signed): the picture
	-- reader asked for nearly all of memory for one row.
	{"files/pcx_negative_line.pcx", picture},
	-- A PCX window whose top lies below its bottom: a negative height, and
	-- again a request for nearly all of memory.
	{"files/pcx_upside_down_window.pcx", picture},
	-- A PCX 8197 pixels wide whose plane lines hold 6 bytes: the reader
	-- took each row's pixels from far past its 18-byte line buffer.
	{"files/pcx_short_lines.pcx", picture},
	-- A setup header that parses but whose codebooks cannot be finished:
	-- the Vorbis library kept the half-made books, and the seek of a
	-- stream played again decoded with them and divided by zero.
	{"files/vorbis_broken_books.ogg", sound},
}

for _, case in ipairs(cases) do
	local path, ways = case[1], case[2]
	for _, way in ipairs(ways) do
		print(path, way[1], outcome(way[2], path))
	end
end

function kivo.run()
end
