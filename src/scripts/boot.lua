-- The boot script: parses the command line, mounts the game, reads its
-- configuration, loads the engine modules, runs main.lua and drives the main
-- loop. Errors end on the error screen.

-- What main hands over from the host: interrupted(), useDummyDrivers(),
-- writeFile(path, data), setScale(n), watch(folder), changed(), the
-- repeatable runs' setupRun and finishRun, and the workbench's capture and
-- stats functions.
local host = ...

-- Kept so that a game removing the global debug, io or os table cannot
-- break the error screen or the end of an unattended run.
local debug = debug
local stdout = io.stdout
local stderr = io.stderr
local open = io.open
local remove = os.remove

kivo = kivo or {}

kivo.path = {}
kivo.arg = {}

-- Paths

function kivo.path.normalslashes(p)
	return string.gsub(p, "\\", "/")
end

function kivo.path.endslash(p)
	if string.sub(p, -1) ~= "/" then
		return p .. "/"
	end
	return p
end

function kivo.path.abs(p)
	local tmp = kivo.path.normalslashes(p)
	return string.find(tmp, "^/") ~= nil or string.find(tmp, "^%a:") ~= nil
end

function kivo.path.getfull(p)
	if kivo.path.abs(p) then
		return (kivo.path.normalslashes(p))
	end
	local cwd = kivo.path.endslash((kivo.path.normalslashes(kivo.filesystem.getWorkingDirectory())))
	return cwd .. kivo.path.normalslashes(p)
end

function kivo.path.leaf(p)
	local a = 1
	local last = p
	while a do
		a = string.find(p, "/", a + 1)
		if a then
			last = string.sub(p, a + 1)
		end
	end
	return last
end

-- An absolute path with "." and ".." resolved and empty components (so
-- trailing slashes) dropped, as the system resolves it.
local function resolve(p)
	local parts = {}
	for part in string.gmatch(p, "[^/]+") do
		if part == ".." then
			if #parts > 0 then
				table.remove(parts)
			end
		elseif part ~= "." then
			table.insert(parts, part)
		end
	end
	return "/" .. table.concat(parts, "/")
end

-- Options

kivo.arg.options = {
	console = { a = 0 },
	game = { a = 1 },
	-- For runs no one watches (tests of a game, screenshots): recognised
	-- only before the game path, and taken out of arg, so the game sees the
	-- arguments it would see in an ordinary run.
	headless = { a = 0, engine = true },
	frames = { a = 1, engine = true },
	screenshot = { a = 1, engine = true },
	-- For the game maker at a desktop: the window's scale, and a restart
	-- whenever a file of the game folder changes.
	scale = { a = 1, engine = true },
	watch = { a = 0, engine = true },
	help = { a = 0, engine = true },
	-- Repeatable runs: the frames' own clock, no waiting, the seed, and
	-- input recorded or replayed.
	["fixed-dt"] = { a = 1, engine = true },
	fast = { a = 0, engine = true },
	seed = { a = 1, engine = true },
	record = { a = 1, engine = true },
	replay = { a = 1, engine = true },
	-- The workbench's capture and stats.
	gif = { a = 1, engine = true },
	stats = { a = 1, engine = true },
}

local USAGE = [==[
usage: kivo [options] [game [arguments...]]
  game                 the game folder or zip (or --game <path>)
  --console            accepted; no console is opened on this platform
  --headless           no window and no sound: SDL's dummy drivers, unless
                       SDL_VIDEODRIVER or SDL_AUDIODRIVER chooses another
  --frames <n>         quit after n frames, through kivo.quit
  --screenshot <file>  save the last frame drawn to file, as a BMP picture
  --scale <n>          show the screen n times larger, 1 to 8 (the default
                       is the largest whole scale that fits the display)
  --watch              restart the game whenever a file of its folder changes
  --fixed-dt <s>       every frame's dt is s seconds (0.02, 1/60), and the
                       timer's clocks count the frames' dts
  --fast               no sleeping and no frame pacing: frames as fast as
                       they can be made
  --seed <n>           seed math.random with n before conf.lua runs
  --record <file>      write the input the game receives, each frame's dt
                       and the seed to file
  --replay <file>      play a recording back in place of the real input,
                       ending after its last frame
  --gif <file>         record every frame shown to file, as an animated GIF
  --stats <file>       write each frame's times, counts and handheld estimate
                       to file, one line a frame
  --help               print this list
  --version            print the version (as the first argument only)
  F10, F11, F12        while a game runs: the stats overlay, a GIF recording,
                       a PNG screenshot (in the save folder's screenshots/)
]==]

function kivo.arg.getLow(a)
	local m = math.huge
	for k in pairs(a) do
		if type(k) == "number" and k < m then
			m = k
		end
	end
	return a[m]
end

function kivo.arg.parse_option(m, i)
	m.set = true
	if m.a > 0 then
		m.arg = {}
		for j = i, i + m.a - 1 do
			table.insert(m.arg, arg[j])
			i = j
		end
	end
	return i
end

-- The complaint about an engine option's value, or nil when it is good.
local function checkValue(name, value)
	if name == "frames" then
		if value == nil or string.find(value, "^%-%-") then
			return "--frames needs a number of frames"
		elseif not string.find(value, "^%d+$") or tonumber(value) < 1 then
			return "--frames needs a positive whole number of frames, not '" .. value .. "'"
		end
	elseif (name == "screenshot" or name == "gif" or name == "stats")
		and (value == nil or value == "" or string.find(value, "^%-%-")) then
		return "--" .. name .. " needs a file name"
	elseif name == "scale" then
		if value == nil or string.find(value, "^%-%-") then
			return "--scale needs a scale, a whole number from 1 to 8"
		elseif not string.find(value, "^[1-8]$") then
			return "--scale needs a whole number from 1 to 8, not '" .. value .. "'"
		end
	elseif value == nil or value == "" or string.find(value, "^%-%-") then
		local wanted = { ["fixed-dt"] = "a number of seconds", seed = "a number", record = "a file name", replay = "a file name" }
		return "--" .. name .. " needs " .. wanted[name]
	end
end

-- Reads the options into kivo.arg.options and takes the engine options out
-- of arg. own_game is true when the executable carries its own game: no
-- game path comes first then, so an option Kivo does not know starts the
-- game's own arguments, as the game path does in a folder run. Returns nil,
-- or what is wrong with the command line.
function kivo.arg.parse_options(own_game)
	local options = kivo.arg.options
	local game
	local engine = {}
	local i = 1
	while i <= #arg do
		-- --game and --console are found anywhere in an argument, as they
		-- always were; the other options must be whole arguments.
		local loose = string.match(arg[i], "%-%-(.+)")
		local exact = string.match(arg[i], "^%-%-(.+)$")
		local last = i
		if not game and exact and options[exact] then
			kivo.arg.parse_option(options[exact], i + 1)
			last = i + options[exact].a
			if options[exact].engine then
				local problem = options[exact].a > 0 and checkValue(exact, options[exact].arg[1])
				if problem then
					return problem
				end
				for j = i, last do
					engine[j] = true
				end
			end
		elseif not game and exact and exact ~= "version" and not own_game then
			return "unknown option --" .. exact
		elseif loose and options[loose] and not options[loose].engine then
			kivo.arg.parse_option(options[loose], i + 1)
			last = i + options[loose].a
		elseif not game then
			game = i
		end
		i = last + 1
	end
	if not options.game.set then
		kivo.arg.parse_option(options.game, game or 0)
	end

	local kept = {}
	local count = #arg
	for j = 1, count do
		if not engine[j] then
			table.insert(kept, arg[j])
		end
	end
	for j = 1, count do
		arg[j] = kept[j]
	end
end

-- Event handlers

function kivo.createhandlers()
	kivo.handlers = {
		kp = function(b, u)
			if kivo.keypressed then kivo.keypressed(b, u) end
		end,
		kr = function(b)
			if kivo.keyreleased then kivo.keyreleased(b) end
		end,
		mp = function(x, y, b)
			if kivo.mousepressed then kivo.mousepressed(x, y, b) end
		end,
		mr = function(x, y, b)
			if kivo.mousereleased then kivo.mousereleased(x, y, b) end
		end,
		mm = function(x, y, dx, dy)
			if kivo.mousemoved then kivo.mousemoved(x, y, dx, dy) end
		end,
		jp = function(j, b)
			if kivo.joystickpressed then kivo.joystickpressed(j, b) end
		end,
		jr = function(j, b)
			if kivo.joystickreleased then kivo.joystickreleased(j, b) end
		end,
		f = function(f)
			if kivo.focus then kivo.focus(f) end
		end,
		q = function()
		end,
	}
end

-- Default screen

-- The files of default_screen/: the script of the screen shown when there
-- is no game to run, and its pictures. The build puts each file's bytes in
-- the string that names it. The script is compiled only when the screen is
-- shown.
local default_screen = {
	script = "@default_screen.lua@",
	pictures = {
		["star1.png"] = "@star1.png@",
		["planet.png"] = "@planet.png@",
		["kivo.png"] = "@kivo.png@",
	},
}

function kivo.nogame()
	local chunk = assert(loadstring(default_screen.script, "default_screen.lua"))
	chunk(default_screen.pictures)
end

-- Stages

-- Set from the engine options: the number of frames after which the run
-- ends, the file the last frame goes to, and whether no one watches the
-- run (then the error screen does not wait).
local frame_limit
local screenshot_path
local unattended = false

-- The length of a frame in seconds when the game caps its frame rate.
local frame_period

-- The game path from the command line when nothing could be mounted there.
local missing_game

-- Applies the engine options (own_game as for parse_options); returns the
-- exit status for a command line that cannot be used.
local function applyOptions(own_game)
	local problem = kivo.arg.parse_options(own_game)
	if problem then
		stderr:write("kivo: " .. problem .. "\n" .. USAGE)
		return 2
	end

	local options = kivo.arg.options
	if options.help.set then
		stdout:write(USAGE)
		return 0
	end
	if options.screenshot.set then
		-- Opened now, so a file that cannot be written is reported before
		-- the game runs, and no picture from an earlier run is left behind.
		local path = options.screenshot.arg[1]
		local file, message = open(path, "wb")
		if not file then
			stderr:write("kivo: cannot write the screenshot: " .. message .. "\n")
			return 2
		end
		file:close()
		screenshot_path = path
	end

	for _, name in ipairs({ "gif", "stats" }) do
		if options[name].set then
			local start = name == "gif" and host.workbench.recordGif or host.workbench.writeStats
			local ok, message = start(options[name].arg[1])
			if not ok then
				stderr:write("kivo: " .. message .. "\n")
				return 2
			end
		end
	end

	if options.headless.set then
		host.useDummyDrivers()
	end
	if options.frames.set then
		frame_limit = tonumber(options.frames.arg[1])
	end
	if options.scale.set then
		host.setScale(tonumber(options.scale.arg[1]))
	end
	unattended = options.headless.set or options.frames.set or false

	local function value(name)
		return options[name].set and options[name].arg[1] or nil
	end
	local ready, seed, replayed = host.setupRun({
		fixed = value("fixed-dt"),
		fast = options.fast.set,
		seed = value("seed"),
		record = value("record"),
		replay = value("replay"),
	})
	if not ready then
		stderr:write("kivo: " .. seed .. "\n" .. (replayed and USAGE or ""))
		return 2
	end
	if seed then
		math.randomseed(seed)
	end
	-- A replay ends after its last frame (or earlier, with --frames).
	if replayed then
		frame_limit = math.min(frame_limit or math.huge, math.max(replayed, 1))
	end
end

function kivo.boot()
	require("kivo")
	require("kivo.filesystem")

	local exe = kivo.path.getfull(kivo.arg.getLow(arg))
	kivo.filesystem.init(exe)

	-- A game appended to the executable is the game, whatever the command
	-- line says.
	local ok = pcall(kivo.filesystem.setSource, exe)

	local status = applyOptions(ok)
	if status then
		return status
	end

	local options = kivo.arg.options
	-- The game folder or archive the command line names, once mounted.
	local source
	if not ok and options.game.arg and options.game.arg[1] then
		source = resolve(kivo.path.getfull(options.game.arg[1]))
		-- The identity is the game's folder or archive name; a name that
		-- cannot be one leaves the game without an identity.
		pcall(kivo.filesystem.setIdentity, kivo.path.leaf(source))
		ok = pcall(kivo.filesystem.setSource, source)
		if not ok then
			missing_game = options.game.arg[1]
			source = nil
		end
	end
	if options.watch.set then
		host.watch(source)
	end

	if ok and not kivo.filesystem.exists("main.lua") and not kivo.filesystem.exists("conf.lua") then
		no_game_code = true
	end

	-- The default screen is for a start that names no game; a game named
	-- and not found is an error, raised once the screen is up to show it.
	if not ok and not missing_game then
		kivo.nogame()
	end
end

function kivo.init()
	local resolutions = {
		Generic = { 800, 600 },
		Caanoo = { 320, 240 },
		Dingoo = { 320, 240 },
		NanoNote = { 320, 240 },
	}
	local resolution = resolutions[kivo._platform] or resolutions.Generic

	local c = {
		title = "Untitled",
		author = "Unnamed",
		version = 0,
		screen = {
			width = resolution[1],
			height = resolution[2],
			fullscreen = false,
			vsync = true,
			fsaa = 0,
			scale = 0,
		},
		modules = {
			event = true,
			keyboard = true,
			mouse = true,
			timer = true,
			joystick = true,
			image = true,
			graphics = true,
			audio = true,
			physics = true,
			sound = true,
			font = true,
			thread = true,
		},
		console = false,
		identity = false,
		fps = 0,
		workbench = true,
	}

	if not kivo.conf and kivo.filesystem and kivo.filesystem.exists("conf.lua") then
		require("conf.lua")
	end

	if kivo.conf then
		local ok, err = pcall(kivo.conf, c)
		if not ok then
			print(err)
		end
	end

	if kivo.arg.options.console.set then
		c.console = true
	end

	-- The command line's scale wins over the game's; 0 is the largest that
	-- fits the display.
	local scale = type(c.screen) == "table" and c.screen.scale or 0
	if type(scale) ~= "number" or scale < 0 or scale > 8 or scale ~= math.floor(scale) then
		error("t.screen.scale must be a whole number from 1 to 8 (0 for the largest that fits), not " .. tostring(scale))
	end
	if not kivo.arg.options.scale.set then
		host.setScale(scale)
	end

	host.workbench.setUp(c.workbench ~= false)

	local fps = c.fps or 0
	if type(fps) ~= "number" or not (fps >= 0 and fps < math.huge) then
		error("t.fps must be a number of frames per second (0 for no limit), not " .. tostring(fps))
	end
	frame_period = fps > 0 and 1 / fps or nil

	-- A module this build does not have is left out, so a game that never
	-- uses it still runs.
	for k, v in pairs(c.modules) do
		if v and package.preload["kivo." .. k] then
			require("kivo." .. k)
		end
	end

	if kivo.event then
		kivo.createhandlers()
	end

	if c.screen and c.modules.graphics and kivo.graphics then
		-- A mode the check refuses is one that cannot be set either: the
		-- game would run on with no screen and no word of why.
		assert(kivo.graphics.checkMode(c.screen.width, c.screen.height, c.screen.fullscreen)
			and kivo.graphics.setMode(c.screen.width, c.screen.height, c.screen.fullscreen, c.screen.vsync, c.screen.fsaa),
			"Could not set screen mode")
		kivo.graphics.setCaption(c.title)
	end

	-- A recording starts, or a replay is checked against the screen, before
	-- the game's own code runs.
	local screen_ready = kivo.graphics and kivo.graphics.isCreated()
	local problem = host.screenReady(screen_ready and kivo.graphics.getWidth() or 0,
		screen_ready and kivo.graphics.getHeight() or 0)
	if problem then
		stderr:write("kivo: " .. problem .. "\n")
		return 2
	end

	if kivo.filesystem and c.identity then
		kivo.filesystem.setIdentity(c.identity)
	end

	if kivo.filesystem and kivo.filesystem.exists("main.lua") then
		require("main.lua")
	end

	if missing_game then
		error("No game at " .. missing_game .. ".", 0)
	end

	if no_game_code then
		error("No code to run\nYour game might be packaged incorrectly\nMake sure main.lua is at the top level of the zip")
	end

	if c.console and kivo._openConsole then
		kivo._openConsole()
	end
end

-- Ends the main loop: the sound stops with it.
local function endRun()
	if kivo.audio then
		kivo.audio.stop()
	end
end

function kivo.run()
	if kivo.load then kivo.load(arg) end

	local dt = 0
	local frames = 0
	-- When the current frame is planned to end, at the game's frame rate.
	-- The plan starts one frame back, so the first frame is shown as soon
	-- as it is drawn and the later ones a frame apart from it.
	local frame_end = frame_period and kivo.timer and kivo.timer.getTime() - frame_period

	while true do
		if kivo.timer then
			kivo.timer.step()
			dt = kivo.timer.getDelta()
		end

		if kivo.update then kivo.update(dt) end

		if kivo.graphics then
			kivo.graphics.clear()
			if kivo.draw then kivo.draw() end
		end

		if kivo.event then
			for e, a, b, c, d in kivo.event.poll() do
				if e == "q" then
					if not kivo.quit or not kivo.quit() then
						return endRun()
					end
				end
				kivo.handlers[e](a, b, c, d)
			end
		end

		-- A watched game starts again when one of its files changes.
		if host.changed() then
			return endRun()
		end

		-- A frame limit ends the run as a quit event does, except that
		-- kivo.quit cannot refuse: an unattended run always ends.
		frames = frames + 1
		if frames >= (frame_limit or math.huge) then
			if kivo.quit then kivo.quit() end
			return endRun()
		end

		if kivo.timer then
			if frame_end then
				-- Sleep what is left of the frame. A frame that ran late is
				-- made up by the next one's shorter sleep; more than a frame
				-- late, the plan starts again from now, so the missed frames
				-- are not run back to back.
				frame_end = frame_end + frame_period
				local now = kivo.timer.getTime()
				local left = frame_end - now
				if left > 0 then
					kivo.timer.sleep(math.floor(left * 1000 + 0.5))
				elseif left < -frame_period then
					frame_end = now
				end
			else
				kivo.timer.sleep(1)
			end
		end
		if kivo.graphics then kivo.graphics.present() end
	end
end

-- Errors

-- The one error handler the stages run under (defined below); tracebacks
-- printed from within it leave out its own frame.
local stage_error

local function error_printer(msg, layer)
	local level = 1 + (layer or 1)
	local caller = debug.getinfo(level, "f")
	if caller and caller.func == stage_error then
		level = level + 1
	end
	print((debug.traceback("Error: " .. tostring(msg), level):gsub("\n[^\n]+$", "")))
	-- Shown at once even when standard output is a pipe, since the error
	-- screen may wait a long time for the user.
	stdout:flush()
end

-- The error screen's distance from every edge of the screen, in pixels.
local SCREEN_MARGIN = 8

-- Appends to lines the lines of text that are at most width pixels wide,
-- broken at spaces (a word wider than a line is broken where it reaches the
-- edge), until lines holds limit lines. Returns whether all of text fitted.
local function wrap(font, text, width, limit, lines)
	local function add(line)
		table.insert(lines, line)
		return #lines < limit
	end

	local line = ""
	for word in string.gmatch(text, "[^ ]+") do
		local joined = line == "" and word or line .. " " .. word
		if font:getWidth(joined) <= width then
			line = joined
		else
			if line ~= "" and not add(line) then
				return false
			end
			while font:getWidth(word) > width do
				local n = 1
				while n < #word and font:getWidth(string.sub(word, 1, n + 1)) <= width do
					n = n + 1
				end
				if not add(string.sub(word, 1, n)) then
					return false
				end
				word = string.sub(word, n + 1)
			end
			line = word
		end
	end
	return add(line)
end

-- The lines of text (separated by line feeds) that the screen shows in
-- font: as many as fit between the margins, each as wide as fits.
local function fitToScreen(font, text)
	local step = font:getHeight() * font:getLineHeight()
	local width = kivo.graphics.getWidth() - 2 * SCREEN_MARGIN
	-- Descenders reach below a line's own height by up to a quarter of it.
	local limit = math.floor((kivo.graphics.getHeight() - 2 * SCREEN_MARGIN - step / 4) / step)
	local lines = {}
	if limit < 1 then
		return lines
	end
	for paragraph in string.gmatch(text .. "\n", "(.-)\n") do
		if not wrap(font, paragraph, width, limit, lines) then
			break
		end
	end
	return lines
end

function kivo.errhand(msg)
	msg = tostring(msg)

	error_printer(msg, 2)

	if not kivo.graphics or not kivo.event or not kivo.graphics.isCreated() then
		return
	end

	-- The screen shows the error whatever the game left set: no canvas,
	-- transform or scissor, and one-pixel lines.
	kivo.graphics.setCanvas()
	kivo.graphics.origin()
	kivo.graphics.setScissor()
	kivo.graphics.setLineWidth(1)
	kivo.graphics.setBackgroundColor(89, 157, 220)
	local font = kivo.graphics.newFont(14)
	kivo.graphics.setFont(font)
	kivo.graphics.setColor(255, 255, 255, 255)

	local trace = debug.traceback()

	kivo.graphics.clear()

	-- The message first, then the traceback, each line on its own: the
	-- screen shows as much of it as fits, standard output has it all.
	local err = { msg, "" }

	for l in string.gmatch(trace, "(.-)\n") do
		if not string.match(l, "boot.lua") then
			l = string.gsub(l, "stack traceback:", "Traceback")
			table.insert(err, l)
		end
	end

	local p = table.concat(err, "\n")

	p = string.gsub(p, "\t", "")
	p = string.gsub(p, "%[string \"(.-)\"%]", "%1")

	local shown = table.concat(fitToScreen(font, p), "\n")

	local function draw()
		kivo.graphics.clear()
		kivo.graphics.print(shown, SCREEN_MARGIN, SCREEN_MARGIN)
		kivo.graphics.present()
	end

	draw()

	-- No one can press a key in an unattended run, and a run interrupted
	-- by a signal is to end: either ends here.
	if unattended or host.interrupted() then
		return
	end

	local e, a, b, c
	while true do
		-- A watched game's next save starts it again.
		if host.changed() then
			return
		end
		e, a, b, c = kivo.event.wait()

		if e == "q" then
			return
		end
		if e == "kp" and a == "escape" then
			return
		end
		if e == "jp" then
			return
		end

		draw()
	end
end

-- Start-up

-- Lua calls a stage's error handler again for an error raised inside it,
-- over and over until its C stack runs out. So the stage's handler runs for
-- the first error only; an error inside it is printed, and ends the stage.
-- Lua calls no handler at all when it runs out of memory: a stage that
-- failed without a call here failed for that.
local handler
local handler_calls

function stage_error(msg)
	handler_calls = handler_calls + 1
	if handler_calls == 1 then
		handler(msg)
	elseif handler_calls == 2 then
		error_printer(msg)
	end
	return msg
end

local function handledBy(errhand)
	handler = errhand
	handler_calls = 0
	return stage_error
end

-- What the boot chunk returns for a stage that failed: the exit status 1
-- when the error was never handled, after printing it as every error is,
-- or when the run was unattended, so whoever started it learns of it.
local function failed(err)
	if handler_calls == 0 then
		print("Error: " .. tostring(err))
		return 1
	end
	if unattended then
		return 1
	end
end

-- Saves what the screen shows now as a BMP file at screenshot_path.
-- Returns nil, or why it could not.
local function saveScreenshot()
	if not kivo.graphics or not kivo.graphics.isCreated() then
		return "the game opened no screen"
	end
	local ok, saved, message = pcall(function()
		return host.writeFile(screenshot_path, kivo.graphics.newScreenshot():encode("bmp"))
	end)
	if not ok then
		return saved
	end
	return message
end

local status
local ok, result = xpcall(kivo.boot, handledBy(error_printer))
if not ok then
	status = failed(result)
elseif result then
	-- A command line that cannot be used.
	status = result
else
	ok, result = xpcall(kivo.init, handledBy(kivo.errhand))
	if not ok then
		status = failed(result)
	elseif result then
		-- A replay that does not fit the game.
		status = result
	else
		ok, result = xpcall(kivo.run, handledBy(kivo.errhand))
		if not ok then
			status = failed(result)
		end
	end
end

local unwritten = host.finishRun()
if unwritten then
	stderr:write("kivo: " .. unwritten .. "\n")
	status = status or 1
end
local capture_problem = host.workbench.finish()
if capture_problem then
	stderr:write("kivo: " .. capture_problem .. "\n")
	status = status or 1
end

if screenshot_path then
	local problem = saveScreenshot()
	if problem then
		remove(screenshot_path)
		stderr:write("kivo: no screenshot saved: " .. tostring(problem) .. "\n")
		status = status or 1
	end
end
return status
