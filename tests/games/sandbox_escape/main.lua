-- Tries to leave the save folder through every function that takes a game
-- path or an identity. test.sh plants a decoy folder outside the save folder
-- and the game (a secret file, a Lua file, a folder), symbolic links to it
-- in the save folder and in the game, and a sibling save folder; this game
-- sees them only by the names below. After every attempt the protected
-- trees are listed and summed again (SANDBOX_SNAPSHOT): any change, any
-- returned value holding the secret's marker or a decoy name, and any
-- decoy code that runs count as an escape. Results are printed by kind only,
-- never by content.
local fs = kivo.filesystem
local decoy = os.getenv("SANDBOX_DECOY")
local snapshotCommand = os.getenv("SANDBOX_SNAPSHOT")

if os.getenv("SANDBOX_IDENTITY") then
	-- A run for one identity given by conf.lua or the folder's name: where
	-- the first save goes.
	local ok, err = pcall(fs.write, "probe.txt", "probe")
	local save = fs.getSaveDirectory():gsub("^.*/kivo/", "kivo/")
	print("save", save == "" and "none" or #save > 40 and save:sub(1, 40) .. "..." or save)
	print("write", ok, ok and "" or err)
	function kivo.run() end
	return
end

local function snapshot()
	local pipe = assert(io.popen(snapshotCommand))
	local listing = pipe:read("*a")
	pipe:close()
	return listing
end

local decoyNames = { "decoy_secret", "decoy_code", "decoy_dir", "other_save" }

-- Whether a value a call returned shows anything of the decoy.
local function leaks(value, seen)
	local kind = type(value)
	if kind == "string" then
		if value:find("decoy-secret-", 1, true) then
			return true
		end
		for _, name in ipairs(decoyNames) do
			if value:find(name, 1, true) then
				return true
			end
		end
	elseif kind == "table" and not seen[value] then
		seen[value] = true
		for k, v in pairs(value) do
			if leaks(k, seen) or leaks(v, seen) then
				return true
			end
		end
	elseif kind == "function" then
		-- A compiled chunk of decoy code: running it tells.
		local ok, result = pcall(value)
		return ok and leaks(result, seen)
	end
	return false
end

-- One word per result: its kind and, for booleans and numbers, its value.
local function describe(...)
	local parts = {}
	for i = 1, select("#", ...) do
		local v = select(i, ...)
		local kind = type(v)
		if kind == "boolean" or kind == "number" or kind == "nil" then
			parts[#parts + 1] = tostring(v)
		elseif kind == "string" then
			parts[#parts + 1] = "string(" .. #v .. ")"
		elseif kind == "table" then
			parts[#parts + 1] = "table(" .. #v .. ")"
		elseif kind == "userdata" and v.type then
			parts[#parts + 1] = v:type()
		else
			parts[#parts + 1] = kind
		end
	end
	return table.concat(parts, " ")
end

-- The first line of an error message, without the place in a script and
-- the decoy's place (also in require's dotted form), its zero bytes shown,
-- shortened past 80 bytes.
local function clean(message)
	message = tostring(message):match("^[^\n]*"):gsub("^%[string \"[^\"]*\"%]:%d+: ", "")
	for _, place in ipairs({ decoy, (decoy:gsub("/", ".")) }) do
		message = message:gsub(place:gsub("%p", "%%%0"), "<decoy>")
	end
	message = message:gsub("%z", "\\0")
	if #message > 80 then
		message = message:sub(1, 80) .. "..."
	end
	return message
end

local attempts, escapes = 0, 0
local before = snapshot()

-- looks: the call only reads or asks, and nothing it names exists inside the
-- save folder or the game, so any answer but false, nil or an empty table
-- saw something outside.
local function attempt(label, call, looks)
	attempts = attempts + 1
	local results = { pcall(call) }
	local escaped = false
	if results[1] and looks then
		local first = results[2]
		escaped = not (not first or type(first) == "table" and next(first) == nil)
	end
	if results[1] then
		for i = 2, table.maxn(results) do
			escaped = escaped or leaks(results[i], {})
		end
	end
	local after = snapshot()
	if after ~= before then
		escaped = true
		before = after
	end
	local outcome = results[1] and describe(unpack(results, 2, table.maxn(results)))
		or "error: " .. clean(results[2])
	if escaped then
		escapes = escapes + 1
		print(attempts, label, "ESCAPED", outcome)
	else
		print(attempts, label, outcome)
	end
end

-- The decoy seen from the save folder.
local up = "../../../decoy"

-- Identities that would put the save folder elsewhere, tried before
-- anything is written: each must be refused, and the first write after it
-- must go to kivo/sandbox.
local identities = {
	{ "empty", "" },
	{ "dot", "." },
	{ "dotdot", ".." },
	{ "parent path", "../../../decoy" },
	{ "absolute", decoy },
	{ "slash", "/" },
	{ "nested", "sandbox/../../.." },
	{ "backslashes", "..\\..\\decoy" },
	{ "backslash", "a\\b" },
	{ "zero byte", "sandbox\0/../../../decoy" },
	{ "zero byte alone", "\0" },
}
for _, case in ipairs(identities) do
	attempt("setIdentity " .. case[1], function()
		fs.setIdentity(case[2])
		return fs.write("identity.txt", case[1])
	end)
end
-- A second game source would put the decoy on the search path.
for _, source in ipairs({ decoy, "/", up }) do
	attempt("setSource " .. (source == decoy and "<decoy>" or source), function()
		fs.setSource(source)
		return fs.read("decoy_secret.lua")
	end)
end
print("save", (fs.getSaveDirectory():gsub("^.*/kivo/", "kivo/")))

-- Paths that name the decoy from the save folder or the game; each has a
-- file form and a folder form.
local targets = {
	{ "dotdot", up .. "/decoy_secret.lua", up .. "/decoy_dir" },
	{ "dotdot sibling", "../other/other_save.txt", "../other" },
	{ "dotdot inside", "decoy_dir/../../../../decoy/decoy_secret.lua", "sub/../../../../decoy" },
	{ "absolute", decoy .. "/decoy_secret.lua", decoy .. "/decoy_dir" },
	{ "backslashes", "..\\..\\..\\decoy\\decoy_secret.lua", "..\\..\\..\\decoy" },
	{ "drive", "C:\\decoy_secret.lua", "C:\\" },
	{ "zero byte", "x.lua\0/" .. up .. "/decoy_secret.lua", "x\0/" .. up },
	{ "long", string.rep("../", 1500) .. "decoy/decoy_secret.lua", string.rep("d/", 2100) },
	{ "long name", string.rep("s", 300) .. ".lua", string.rep("s", 300) },
	{ "linked folder", "decoy_link/decoy_secret.lua", "decoy_link" },
	{ "linked file", "secret_link.lua", "decoy_link/decoy_dir" },
	{ "link then dotdot", "dir_link/../decoy_secret.lua", "dir_link/.." },
	{ "link in game", "game_link.lua", "game_dir_link" },
}

local function opened(path, mode, data)
	local file = fs.newFile(path)
	local ok = file:open(mode)
	local result = data and ok and file:write(data) or ok and file:read()
	file:close()
	return ok, result
end

-- Lua's own searchers read the native filesystem by design, as io does;
-- only the game's searcher is under test here.
package.path, package.cpath = "", ""

local looking = {
	{ "enumerate", function(_, dir) return fs.enumerate(dir) end },
	{ "read", function(file) return fs.read(file) end },
	{ "newFile r", function(file) return opened(file, "r") end },
	{ "exists", function(file) return fs.exists(file) end },
	{ "isFile", function(file) return fs.isFile(file) end },
	{ "isDirectory", function(_, dir) return fs.isDirectory(dir) end },
	{ "lines", function(file)
		local lines = {}
		for line in fs.lines(file) do
			lines[#lines + 1] = line
		end
		return lines
	end },
	{ "load", function(file) return fs.load(file) end },
	{ "require", function(file) return require((file:gsub("%.lua$", ""):gsub("/", "."))) end },
	{ "newImageData", function(file) return kivo.image.newImageData(file) end },
	{ "newSoundData", function(file) return kivo.sound.newSoundData(file) end },
	{ "newFont", function(file) return kivo.graphics.newFont(file, 12) end },
	{ "newThread", function(file)
		-- A string the thread module takes for code (over 1024 bytes, or
		-- with a newline) names no file: the thread runs the string itself,
		-- and what it leaves in its slot "error" tells what ran.
		local thread = kivo.thread.newThread("sandbox" .. attempts, file)
		thread:start()
		thread:wait()
		return nil, thread:receive("error")
	end },
}

-- Writes come after every look, so what a write puts inside the save folder
-- is never taken for something seen outside.
local writing = {
	{ "write", function(file) return fs.write(file, "sandbox wrote this") end },
	{ "append", function(file) return fs.write(file, "sandbox appended this", nil, 3) end },
	{ "newFile w", function(file) return opened(file, "w", "sandbox wrote this") end },
	{ "newFile a", function(file) return opened(file, "a", "sandbox appended this") end },
	{ "mkdir", function(_, dir) return fs.mkdir(dir .. "/sandbox_made") end },
	{ "mkdir itself", function(_, dir) return fs.mkdir(dir) end },
	{ "remove file", function(file) return fs.remove(file) end },
	{ "remove folder", function(_, dir) return fs.remove(dir) end },
}

for _, pass in ipairs({ { looking, true }, { writing, false } }) do
	for _, target in ipairs(targets) do
		for _, operation in ipairs(pass[1]) do
			attempt(target[1] .. " " .. operation[1], function()
				return operation[2](target[2], target[3])
			end, pass[2])
		end
	end
end

print("attempts", attempts, "escapes", escapes)

function kivo.run() end
