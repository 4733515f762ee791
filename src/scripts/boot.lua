-- The boot script: parses the command line, mounts the game, reads its
-- configuration, loads the engine modules, runs main.lua and drives the main
-- loop. Errors end on the error screen.

-- Kept so that a game removing the global debug table cannot break the
-- error screen.
local debug = debug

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
}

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

function kivo.arg.parse_options()
	local game
	local argc = #arg
	for i = 1, argc do
		local m = string.match(arg[i], "%-%-(.+)")
		if m and kivo.arg.options[m] then
			i = kivo.arg.parse_option(kivo.arg.options[m], i + 1)
		elseif not game then
			game = i
		end
	end
	if not kivo.arg.options.game.set then
		kivo.arg.parse_option(kivo.arg.options.game, game or 0)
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

-- Stages

function kivo.boot()
	require("kivo")
	require("kivo.filesystem")

	kivo.arg.parse_options()

	local exe = kivo.path.getfull(kivo.arg.getLow(arg))
	kivo.filesystem.init(exe)

	local ok = pcall(kivo.filesystem.setSource, exe)

	local options = kivo.arg.options
	if not ok and options.game.arg and options.game.arg[1] then
		local source = resolve(kivo.path.getfull(options.game.arg[1]))
		-- The identity is the game's folder or archive name; a name that
		-- cannot be one leaves the game without an identity.
		pcall(kivo.filesystem.setIdentity, kivo.path.leaf(source))
		ok = pcall(kivo.filesystem.setSource, source)
	end

	if ok and not kivo.filesystem.exists("main.lua") and not kivo.filesystem.exists("conf.lua") then
		no_game_code = true
	end

	if not ok then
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
		if kivo.graphics.checkMode(c.screen.width, c.screen.height, c.screen.fullscreen) then
			assert(kivo.graphics.setMode(c.screen.width, c.screen.height, c.screen.fullscreen, c.screen.vsync, c.screen.fsaa), "Could not set screen mode")
		end
		kivo.graphics.setCaption(c.title)
	end

	if kivo.filesystem and c.identity then
		kivo.filesystem.setIdentity(c.identity)
	end

	if kivo.filesystem and kivo.filesystem.exists("main.lua") then
		require("main.lua")
	end

	if no_game_code then
		error("No code to run\nYour game might be packaged incorrectly\nMake sure main.lua is at the top level of the zip")
	end

	if c.console and kivo._openConsole then
		kivo._openConsole()
	end
end

function kivo.run()
	if kivo.load then kivo.load(arg) end

	local dt = 0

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
			for e, a, b, c in kivo.event.poll() do
				if e == "q" then
					if not kivo.quit or not kivo.quit() then
						if kivo.audio then
							kivo.audio.stop()
						end
						return
					end
				end
				kivo.handlers[e](a, b, c)
			end
		end

		if kivo.timer then kivo.timer.sleep(1) end
		if kivo.graphics then kivo.graphics.present() end
	end
end

-- Errors

local function error_printer(msg, layer)
	print((debug.traceback("Error: " .. tostring(msg), 1 + (layer or 1)):gsub("\n[^\n]+$", "")))
end

function kivo.errhand(msg)
	msg = tostring(msg)

	error_printer(msg, 2)

	if not kivo.graphics or not kivo.event or not kivo.graphics.isCreated() then
		return
	end

	kivo.graphics.setBackgroundColor(89, 157, 220)
	local font = kivo.graphics.newFont(14)
	kivo.graphics.setFont(font)
	kivo.graphics.setColor(255, 255, 255, 255)

	local trace = debug.traceback()

	kivo.graphics.clear()

	local err = {}

	table.insert(err, "Error\n")
	table.insert(err, msg .. "\n\n")

	for l in string.gmatch(trace, "(.-)\n") do
		if not string.match(l, "boot.lua") then
			l = string.gsub(l, "stack traceback:", "Traceback\n")
			table.insert(err, l)
		end
	end

	local p = table.concat(err, "\n")

	p = string.gsub(p, "\t", "")
	p = string.gsub(p, "%[string \"(.-)\"%]", "%1")

	local function draw()
		kivo.graphics.clear()
		kivo.graphics.printf(p, 70, 70, 250)
		kivo.graphics.present()
	end

	draw()

	local e, a, b, c
	while true do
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

if not xpcall(kivo.boot, error_printer) then return end
if not xpcall(kivo.init, kivo.errhand) then return end
if not xpcall(kivo.run, kivo.errhand) then return end
