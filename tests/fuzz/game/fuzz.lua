-- The fuzzer's core, shared by the main state and its worker threads: a
-- seeded generator, the values arguments are drawn from, the functions and
-- methods to call (read from the module tables and the engine's metatables
-- at run time, so new functions are covered without editing this file) and
-- the call itself, traced before it is made so that a crash names it.

local fuzz = {}

-- A linear congruential generator on doubles: every product stays below
-- 2^53, so each build, whatever its processor, draws the same numbers.
local Random = {}
Random.__index = Random

function fuzz.random(seed)
	return setmetatable({state = seed % 4294967296}, Random)
end

function Random:next()
	self.state = (1664525 * self.state + 1013904223) % 4294967296
	return self.state
end

-- An integer from 1 to n.
function Random:below(n)
	return math.floor(self:next() / 4294967296 * n) + 1
end

function Random:chance(percent)
	return self:below(100) <= percent
end

function Random:pick(list)
	return list[self:below(#list)]
end

-- Calls that must not be made, each with its reason. Keys are "module.name"
-- for module functions and "Type:name" for methods.
fuzz.excluded = {
	["event.wait"] = "waits for an event that may never come",
	["event.quit"] = "ends the run",
	["Thread:kill"] = "stops a thread at an arbitrary point, which leaks by design",
	["Thread:demand"] = "waits for a value that may never be sent (see guards)",
	["graphics.setMode"] = "a real mode change per call makes the run slow; checkMode covers the arguments",
}

-- Calls made only when their arguments allow it: each guard returns a
-- reason to skip, or nil.
fuzz.guards = {
	["timer.sleep"] = function(args)
		local ms = tonumber(args[1])
		if ms and ms > 2 then
			return "sleeps too long"
		end
	end,
	["event.push"] = function(args)
		if args[1] == "q" then
			return "ends the run"
		end
	end,
	-- The transform stays for every later draw, and a scale above 1 (or one
	-- that is no number) would make each of them a huge copy.
	["graphics.scale"] = function(args)
		for i = 1, 2 do
			local factor = tonumber(args[i] or args[1])
			if not factor or not (math.abs(factor) <= 1) then
				return "scales every later draw up"
			end
		end
	end,
}

-- Strings that reach deeper than random text: names of formats, modes,
-- files of the game, slots, and paths that try to leave the game.
local names = {
	"", "fill", "line", "png", "bmp", "tga", "r", "w", "a", "c",
	"main", "error", "value", "kp", "kr", "mp", "mr", "jp", "jr",
	"a", "escape", "left", "right", "up", "space", "Image", "Object", "Body",
	"Thread", "static", "stream", "assets/sprite.png", "assets/tone440.ogg",
	"assets/square.mod", "assets/Vera.ttf", "conf.lua", "save.txt", "dir",
	"../x", "/etc/passwd", "a\0b", "..", ".", "C:\\x", "base64", "file",
	"hello world", "0x10", "42", "-1", "nan", "\255\254", string.rep("x", 300),
}

local bigString = string.rep("k", 1024 * 1024)

local numbers = {
	0, 1, -1, 0.5, -0.5, 2, 3, 4, 8, 16, 100, 255, 256, 1000, 65536,
	2 ^ 31, -2 ^ 31, 2 ^ 31 - 1, 2 ^ 32, 2 ^ 53, 1e308, -1e308, 1e-308,
	0 / 0, 1 / 0, -1 / 0,
}

-- The state of one fuzzing run: its generator, its pool of engine objects
-- by type, the targets and the trace.
local Run = {}
Run.__index = Run

-- options: seed, trace (a file handle, or nil), label (names the state in
-- the trace), makers (a function filling the pool), graphics (false in
-- worker states).
function fuzz.newRun(options)
	local run = setmetatable({
		seed = options.seed,
		rng = fuzz.random(options.seed),
		trace = options.trace,
		label = options.label or "main",
		makers = options.makers,
		pool = {},
		released = {},
		good = {},
		calls = 0,
		skipped = 0,
		errors = 0,
		depth = 0,
		nestedLeft = 0,
	}, Run)
	run:findTargets()
	return run
end

-- The engine's metatables: those in the registry under a type name whose
-- __index is themselves and which answer typeOf. Sorted, so that every
-- build walks them in the same order.
local function engineMetatables()
	local found = {}
	for name, mt in pairs(debug.getregistry()) do
		if type(name) == "string" and type(mt) == "table" and rawget(mt, "__index") == mt
				and type(rawget(mt, "typeOf")) == "function" then
			found[#found + 1] = name
		end
	end
	table.sort(found)
	return found
end

local function sortedFunctions(t)
	local keys = {}
	for k, v in pairs(t) do
		if type(k) == "string" and type(v) == "function" then
			keys[#keys + 1] = k
		end
	end
	table.sort(keys)
	return keys
end

-- Every function of every loaded module and every method of every engine
-- type, as {name, function, type (for methods)}.
function Run:findTargets()
	local targets = {}
	local modules = {}
	for name in pairs(kivo._modules or {}) do
		if type(kivo[name]) == "table" then
			modules[#modules + 1] = name
		end
	end
	table.sort(modules)
	for _, module in ipairs(modules) do
		for _, f in ipairs(sortedFunctions(kivo[module])) do
			targets[#targets + 1] = {module .. "." .. f, kivo[module][f]}
		end
	end
	self.types = engineMetatables()
	for _, typeName in ipairs(self.types) do
		local mt = debug.getregistry()[typeName]
		for _, f in ipairs(sortedFunctions(mt)) do
			targets[#targets + 1] = {typeName .. ":" .. f, mt[f], typeName}
		end
	end
	self.targets = targets
	self.moduleCount = #modules
end

-- Adds an engine object to the pool of its type, replacing an older one
-- once the pool is full, so the run never holds more than a few per type.
function Run:keep(v)
	local ok, typeName = pcall(function() return v:type() end)
	if not ok or type(typeName) ~= "string" then
		return
	end
	local list = self.pool[typeName]
	if not list then
		list = {}
		self.pool[typeName] = list
		self.poolTypes = nil
	end
	if #list < 4 then
		list[#list + 1] = v
	else
		list[self.rng:below(#list)] = v
	end
end

-- Drops every object the run holds and makes a fresh set.
function Run:refresh()
	self.pool = {}
	self.poolTypes = nil
	self.released = {}
	self:forgetObjects()
	collectgarbage("collect")
	if self.makers then
		self.makers(self)
	end
end

function Run:poolTypeList()
	if not self.poolTypes then
		local list = {}
		for name in pairs(self.pool) do
			list[#list + 1] = name
		end
		table.sort(list)
		self.poolTypes = list
	end
	return self.poolTypes
end

function Run:object(typeName)
	local list = self.pool[typeName]
	if list and #list > 0 then
		return list[self.rng:below(#list)]
	end
end

function Run:anyObject()
	local types = self:poolTypeList()
	if #types == 0 then
		return nil
	end
	return self:object(self.rng:pick(types))
end

-- A function argument: most do nothing much, some return values (mapPixel
-- takes four numbers back), some raise, and some make calls of their own
-- from inside whatever called them (mapPixel, collision callbacks, file
-- line iterators).
function Run:callback()
	local kind = self.rng:below(5)
	if kind == 1 then
		return function() end
	elseif kind == 2 then
		return function() error("raised by a callback") end
	elseif kind == 3 then
		local a, b, c, d = self:value(), self:value(), self:value(), self:value()
		return function() return a, b, c, d end
	else
		return function(...)
			self:nested(2)
			return 1, 2, 3, 4
		end
	end
end

local deadCoroutine = coroutine.create(function() end)
coroutine.resume(deadCoroutine)

function Run:value()
	local rng = self.rng
	local kind = rng:below(20)
	if kind == 1 then
		return nil
	elseif kind == 2 then
		return rng:chance(50)
	elseif kind <= 6 then
		return rng:pick(numbers)
	elseif kind <= 9 then
		return rng:pick(names)
	elseif kind == 10 then
		if rng:chance(10) then
			return bigString
		end
		return rng:pick(names)
	elseif kind == 11 then
		local t = {}
		for i = 1, rng:below(4) - 1 do
			t[i] = self:value()
		end
		if rng:chance(30) then
			t.x = self:value()
		end
		return t
	elseif kind == 12 then
		return self:callback()
	elseif kind == 13 then
		if rng:chance(50) then
			return deadCoroutine
		end
		return coroutine.create(function() coroutine.yield(1) end)
	elseif kind == 14 and #self.released > 0 then
		return rng:pick(self.released)
	else
		return self:anyObject()
	end
end

-- Describes a value for the trace, shortly.
local function describe(v)
	local t = type(v)
	if t == "string" then
		if #v > 40 then
			return string.format("<string of %d bytes>", #v)
		end
		return string.format("%q", v):gsub("\n", "n")
	elseif t == "number" then
		if v ~= v then
			return "nan"
		end
		return string.format("%.17g", v)
	elseif t == "userdata" then
		local ok, name = pcall(function() return v:type() end)
		return "<" .. (ok and tostring(name) or "userdata") .. ">"
	end
	return t == "nil" and "nil" or "<" .. t .. ">"
end

function Run:describe(target, args, n, how)
	local parts = {}
	for i = 1, n do
		parts[i] = describe(args[i])
	end
	return string.format("seed %d %s call %d%s: %s(%s)", self.seed, self.label, self.calls,
		how, target[1], table.concat(parts, ", "))
end

function Run:note(text)
	if self.trace then
		self.trace:seek("set", 0)
		self.trace:write(text, "\n")
		self.trace:flush()
	end
end

-- Results that are engine objects join the pool (a fuzzed call makes
-- objects no maker thought of); those read from thread slots do not, since
-- they may belong to another thread, where they must not be used.
local noKeep = {["Thread:receive"] = true, ["Thread:peek"] = true, ["Thread:demand"] = true}

function Run:collect(target, args, started, ok, ...)
	if not ok then
		self.errors = self.errors + 1
		return
	end
	-- A slow call (a font of a thousand pixels) is not repeated on purpose.
	if os.clock() - started < 0.01 then
		self:remember(target, args)
	end
	if noKeep[target[1]] then
		return
	end
	for i = 1, math.min(select("#", ...), 4) do
		local v = select(i, ...)
		if type(v) == "userdata" then
			self:keep(v)
		end
	end
end

-- Argument lists that worked are kept per target and mutated later, so the
-- calls reach past the first argument checks into the code behind them.
local GOOD_LISTS = 4

function Run:remember(target, list)
	local good = self.good[target[1]]
	if not good then
		good = {}
		self.good[target[1]] = good
	end
	if #good < GOOD_LISTS then
		good[#good + 1] = list
	else
		good[self.rng:below(GOOD_LISTS)] = list
	end
end

-- Stands in a kept list for an engine object of a type (or a callback)
-- once a refresh has let go of the objects; a later call takes a fresh
-- one in its place.
local Placeholder = {}

local function placeholderOf(v)
	local t = type(v)
	if t == "userdata" then
		local ok, name = pcall(function() return v:type() end)
		return setmetatable({kind = ok and name or nil}, Placeholder)
	elseif t == "function" or t == "thread" or t == "table" then
		return setmetatable({kind = t}, Placeholder)
	end
	return v
end

function Run:replacement(p)
	if p.kind == "function" then
		return self:callback()
	elseif p.kind == "thread" or p.kind == "table" or p.kind == nil then
		return self:value()
	end
	return self:object(p.kind)
end

function Run:forgetObjects()
	for _, lists in pairs(self.good) do
		for _, list in ipairs(lists) do
			for i = 1, list.n do
				list[i] = placeholderOf(list[i])
			end
		end
	end
end

-- An argument list: 0 to 8 random values (for methods usually an object
-- of the method's type first), or a list that worked before with one or
-- two of its values changed, one added or one taken off.
function Run:arguments(target)
	local rng = self.rng
	local good = self.good[target[1]]
	local args, n = {}, 0
	if good and #good > 0 and rng:chance(60) then
		local base = rng:pick(good)
		n = base.n
		for i = 1, n do
			local v = base[i]
			if getmetatable(v) == Placeholder then
				v = self:replacement(v)
			end
			args[i] = v
		end
		local change = rng:below(4)
		if change == 1 and n < 8 then
			n = n + 1
			args[n] = self:value()
		elseif change == 2 and n > 0 then
			args[n] = nil
			n = n - 1
		elseif n > 0 then
			for _ = 1, change - 2 do
				local i = rng:below(n)
				if target[3] and i == 1 and rng:chance(50) then
					args[1] = self:object(target[3])
				else
					args[i] = self:value()
				end
			end
		end
	else
		n = rng:below(9) - 1
		local first = 1
		if target[3] and rng:chance(85) then
			args[1] = self:object(target[3])
			first = 2
			n = math.max(n, 1)
		end
		for i = first, n do
			args[i] = self:value()
		end
	end
	return args, n
end

-- Makes one call: a target, 0 to 8 arguments (for methods usually an
-- object of the method's type first), sometimes inside a coroutine.
function Run:one()
	local rng = self.rng
	-- Callbacks run once per pixel or per contact: a budget keeps one call
	-- (mapPixel over a large image) from making thousands.
	if self.depth == 0 then
		self.nestedLeft = 16
	end
	local target = rng:pick(self.targets)
	local name = target[1]
	if fuzz.excluded[name] or (self.excludedHere and self.excludedHere[name]) then
		self.skipped = self.skipped + 1
		return
	end
	local args, n = self:arguments(target)
	local guard = fuzz.guards[name]
	if guard and guard(args, n) then
		self.skipped = self.skipped + 1
		return
	end
	self.calls = self.calls + 1
	local saved = {n = n}
	for i = 1, n do
		saved[i] = args[i]
	end
	local inCoroutine = rng:chance(5)
	local description = self:describe(target, args, n, inCoroutine and " (in a coroutine)" or "")
	self.current = description
	self:note(description)
	local f = target[2]
	local started = os.clock()
	if inCoroutine then
		local co = coroutine.create(function() return f(unpack(args, 1, n)) end)
		self:collect(target, saved, started, coroutine.resume(co))
	else
		self:collect(target, saved, started, pcall(f, unpack(args, 1, n)))
	end
	-- Now and then an object is released through its finaliser and kept, so
	-- later calls meet a released handle.
	if name:find(":__gc$") and args[1] ~= nil and #self.released < 8 then
		self.released[#self.released + 1] = args[1]
	end
end

-- Calls made from inside a callback, at most two levels deep.
function Run:nested(count)
	if self.depth >= 2 or self.nestedLeft <= 0 then
		return
	end
	self.nestedLeft = self.nestedLeft - count
	local outer = self.current
	self.depth = self.depth + 1
	for _ = 1, count do
		self:one()
	end
	self.depth = self.depth - 1
	-- The trace names the call whose callback this was again.
	self.current = outer
	if outer then
		self:note(outer .. " (back from calls made by its callback)")
	end
end

return fuzz
