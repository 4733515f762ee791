-- Text, fonts and a menu: the front end of a game, with a title in an image
-- font, menu items and pages in the built-in TrueType font at several sizes,
-- wrapped and aligned text, and a story typed out letter by letter.
--
-- The image font is drawn in code: ImageData:mapPixel paints 5x7 letters at
-- three times their size, with a gold gradient and a shadow, in a row
-- separated by columns of one colour, which is the layout newImageFont reads.
--
-- Controls: up and down choose, return opens, left and right change an
-- option, escape goes back (and quits from the main menu). Left alone, the
-- menu shows its pages by itself.

local LETTERS = {
	A = ".###./#...#/#...#/#####/#...#/#...#/#...#", B = "####./#...#/#...#/####./#...#/#...#/####.",
	C = ".###./#...#/#..../#..../#..../#...#/.###.", D = "####./#...#/#...#/#...#/#...#/#...#/####.",
	E = "#####/#..../#..../####./#..../#..../#####", F = "#####/#..../#..../####./#..../#..../#....",
	G = ".###./#...#/#..../#.###/#...#/#...#/.####", H = "#...#/#...#/#...#/#####/#...#/#...#/#...#",
	I = ".###./..#../..#../..#../..#../..#../.###.", J = "..###/...#./...#./...#./#..#./#..#./.##..",
	K = "#...#/#..#./#.#../##.../#.#../#..#./#...#", L = "#..../#..../#..../#..../#..../#..../#####",
	M = "#...#/##.##/#.#.#/#.#.#/#...#/#...#/#...#", N = "#...#/#...#/##..#/#.#.#/#..##/#...#/#...#",
	O = ".###./#...#/#...#/#...#/#...#/#...#/.###.", P = "####./#...#/#...#/####./#..../#..../#....",
	Q = ".###./#...#/#...#/#...#/#.#.#/#..#./.##.#", R = "####./#...#/#...#/####./#.#../#..#./#...#",
	S = ".####/#..../#..../.###./....#/....#/####.", T = "#####/..#../..#../..#../..#../..#../..#..",
	U = "#...#/#...#/#...#/#...#/#...#/#...#/.###.", V = "#...#/#...#/#...#/#...#/#...#/.#.#./..#..",
	W = "#...#/#...#/#...#/#.#.#/#.#.#/#.#.#/.#.#.", X = "#...#/#...#/.#.#./..#../.#.#./#...#/#...#",
	Y = "#...#/#...#/.#.#./..#../..#../..#../..#..", Z = "#####/....#/...#./..#../.#.../#..../#####",
	[" "] = "../../../../../../..", ["!"] = "#/#/#/#/#/./#",
}
local SCALE = 3    -- screen pixels per letter pixel
local SHADOW = 2   -- shadow offset in screen pixels

-- Builds the image font: for each letter a glyph of its columns, then one
-- separator column (the colour of the top left pixel, which the font reader
-- turns transparent). Glyph pixels outside the letter are transparent too,
-- but a different colour from the separator, so the glyph keeps its width.
local function newTitleFont()
	local glyphs, columns = "", {}
	local order = {}
	for c in pairs(LETTERS) do table.insert(order, c) end
	table.sort(order)

	table.insert(columns, false)
	for _, c in ipairs(order) do
		local rows = {}
		for row in LETTERS[c]:gmatch("[^/]+") do table.insert(rows, row) end
		for x = 0, #rows[1] * SCALE + SHADOW - 1 do
			table.insert(columns, { rows = rows, x = x })
		end
		table.insert(columns, false)
		glyphs = glyphs .. c
	end

	local height = 7 * SCALE + SHADOW
	local data = kivo.image.newImageData(#columns, height)
	local function lit(rows, x, y)
		local row = rows[math.floor(y / SCALE) + 1]
		local col = math.floor(x / SCALE) + 1
		return x >= 0 and y >= 0 and row ~= nil and row:sub(col, col) == "#"
	end
	data:mapPixel(function(x, y)
		local column = columns[x + 1]
		if not column then
			return 255, 0, 255, 255
		end
		if lit(column.rows, column.x, y) then
			local t = y / height
			return 255, 240 - 120 * t, 120 - 100 * t, 255
		elseif lit(column.rows, column.x - SHADOW, y - SHADOW) then
			return 60, 20, 70, 255
		end
		return 0, 0, 0, 0
	end)
	return kivo.graphics.newImageFont(data, glyphs)
end

local fonts = {}
local options = {
	{ name = "Music", values = { "On", "Off" }, index = 1 },
	{ name = "Difficulty", values = { "Easy", "Normal", "Hard" }, index = 2 },
	{ name = "Text speed", values = { "Slow", "Normal", "Fast" }, index = 2 },
}
local HELP = "Crystal Caves is a game that does not exist yet: this menu is all of it. " ..
	"Each page shows one way of drawing text. The menu items use a 20-pixel font " ..
	"and are centred with Font:getWidth; this paragraph is broken at spaces by " ..
	"kivo.graphics.printf to fit its box."
local STORY = "Deep under the mountain, the crystals have started to sing. " ..
	"Nobody who went down to listen has come back. " ..
	"You pack a lantern, a rope and a sandwich, and you go down anyway."

local menu = { "Play", "Options", "Help", "Quit" }
local selected = 1
local page = "menu"
local optionSelected = 1
local typed = 0          -- how many letters of the story are shown
local clock = 0

-- The attract mode: after a few seconds without a key, the menu presses
-- keys by itself from this list, one every `attract.step` seconds. The
-- list starts and ends on the main menu with its first item chosen, so
-- every round goes the same way (and never presses escape there, which
-- would quit).
local attract = {
	idle = 0, wait = 2, step = 0.8, next = 1,
	keys = { "down", "return", "right", "down", "left", "escape", "down", "return", "escape", "up", "up", "return",
		"escape" },
}

local function press(key)
	if page == "menu" then
		if key == "up" then
			selected = (selected - 2) % #menu + 1
		elseif key == "down" then
			selected = selected % #menu + 1
		elseif key == "return" then
			page = menu[selected]
			typed = 0
			if page == "Quit" then
				kivo.event.quit()
			end
		elseif key == "escape" then
			kivo.event.quit()
		end
	elseif key == "escape" or (key == "return" and page ~= "Options") then
		page = "menu"
	elseif page == "Options" then
		local option = options[optionSelected]
		if key == "up" then
			optionSelected = (optionSelected - 2) % #options + 1
		elseif key == "down" then
			optionSelected = optionSelected % #options + 1
		elseif key == "left" then
			option.index = math.max(1, option.index - 1)
		elseif key == "right" or key == "return" then
			option.index = option.index % #option.values + 1
		end
	end
end

function kivo.load()
	kivo.graphics.setBackgroundColor(24, 20, 44)
	fonts.title = newTitleFont()
	fonts.large = kivo.graphics.newFont(20)
	fonts.small = kivo.graphics.newFont(12)
	fonts.tiny = kivo.graphics.newFont(9)
end

function kivo.update(dt)
	clock = clock + dt
	if page == "Play" then
		local speeds = { 15, 35, 80 }
		typed = math.min(#STORY, typed + speeds[options[3].index] * dt)
	end

	attract.idle = attract.idle + dt
	if attract.idle >= attract.wait then
		press(attract.keys[attract.next])
		attract.next = attract.next % #attract.keys + 1
		attract.idle = attract.wait - attract.step
	end
end

-- Text centred on the screen's width at height y, in font f.
local function centred(f, text, y)
	kivo.graphics.setFont(f)
	kivo.graphics.print(text, math.floor((kivo.graphics.getWidth() - f:getWidth(text)) / 2), y)
end

local function drawBackground()
	-- Slowly drifting crystals: diamonds whose shade breathes.
	for i = 0, 11 do
		local x = (i * 53 + clock * (8 + i % 3 * 4)) % 360 - 20
		local y = 150 + (i * 37) % 80
		local shade = 60 + 30 * math.sin(clock * 2 + i)
		kivo.graphics.setColor(shade, shade * 0.6, 160, 255)
		kivo.graphics.polygon("fill", x, y - 10, x + 6, y, x, y + 10, x - 6, y)
	end
end

local function drawMenu()
	for i, item in ipairs(menu) do
		local y = 84 + (i - 1) * 30
		if i == selected then
			kivo.graphics.setColor(90, 70, 170, 255)
			kivo.graphics.rectangle("fill", 80, y - 3, 160, 28)
			kivo.graphics.setColor(255, 220, 120, 255)
			kivo.graphics.triangle("fill", 86, y + 5, 86, y + 17, 94, y + 11)
		end
		centred(fonts.large, item, y)
	end
end

local function drawOptions()
	kivo.graphics.setFont(fonts.large)
	for i, option in ipairs(options) do
		local y = 84 + (i - 1) * 30
		if i == optionSelected then
			kivo.graphics.setColor(90, 70, 170, 255)
			kivo.graphics.rectangle("fill", 30, y - 3, 260, 28)
		end
		kivo.graphics.printf(option.name, 40, y, 240, "left")
		kivo.graphics.printf("< " .. option.values[option.index] .. " >", 40, y, 240, "right")
	end
end

local function drawHelp()
	kivo.graphics.setColor(12, 10, 24, 255)
	kivo.graphics.rectangle("fill", 24, 74, 272, 112)
	kivo.graphics.setColor(255, 220, 120, 255)
	kivo.graphics.rectangle("line", 24, 74, 272, 112)
	kivo.graphics.setFont(fonts.small)
	kivo.graphics.printf(HELP, 30, 80, 260, "left")
end

local function drawPlay()
	kivo.graphics.setFont(fonts.small)
	local shown = STORY:sub(1, math.floor(typed))
	kivo.graphics.printf(shown, 30, 84, 260, "left")
	if typed >= #STORY and clock % 1 < 0.6 then
		centred(fonts.small, "(press return)", 180)
	end
end

local pages = { menu = drawMenu, Options = drawOptions, Help = drawHelp, Play = drawPlay }

function kivo.draw()
	drawBackground()

	kivo.graphics.setFont(fonts.title)
	local title = "CRYSTAL CAVES"
	local bob = math.floor(2 * math.sin(clock * 3))
	kivo.graphics.print(title, math.floor((kivo.graphics.getWidth() - fonts.title:getWidth(title)) / 2), 18 + bob)

	if page ~= "menu" then
		centred(fonts.small, "- " .. page .. " -", 56)
	end
	pages[page]()

	kivo.graphics.setColor(0, 0, 0, 160)
	kivo.graphics.rectangle("fill", 0, 226, kivo.graphics.getWidth(), 14)
	centred(fonts.tiny, "up/down: choose   return: open   left/right: change   escape: back", 228)
end

function kivo.keypressed(key)
	attract.idle = 0
	attract.wait = 10
	press(key)
end
