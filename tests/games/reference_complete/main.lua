-- Prints, one a line and sorted, every name a game can reach in the engine:
--   kivo.<module>.<function>   every function of every module table
--   kivo.<name>                every other field of the kivo table
--   kivo.path.<f>, kivo.arg.<f> the boot script's helpers
--   <Type>:<method>            every method of every engine type
--   t.<field>                  every field of the configuration table
-- test.sh compares the list with the headings of docs/reference.md.

local names = {}

local function add(name)
	table.insert(names, name)
end

-- Every module, so that every module table and engine type is registered.
local modules = {}
for name in pairs(package.preload) do
	local short = string.match(name, "^kivo%.(.+)$")
	if short then
		require(name)
		modules[short] = true
	end
end

-- Tables of the kivo table that hold functions a game may call; the other
-- tables (the event handlers, the option records) are the boot script's
-- state.
local helpers = { path = true, arg = true }

for key, value in pairs(kivo) do
	if modules[key] or helpers[key] then
		for name, member in pairs(value) do
			if type(member) == "function" then
				add("kivo." .. key .. "." .. name)
			end
		end
	else
		add("kivo." .. key)
	end
end

-- An engine type's metatable is kept in the registry under the type's name
-- and marked by a light userdata at index 1; it is its own __index, so its
-- methods are its functions. Module entries have no __index and are left
-- out. Metamethods other than the finaliser (which a game may call to
-- release an object early) are not methods.
for typename, meta in pairs(debug.getregistry()) do
	if type(typename) == "string" and type(meta) == "table"
		and type(rawget(meta, 1)) == "userdata" and rawget(meta, "__index") == meta then
		for name, member in pairs(meta) do
			if type(name) == "string" and type(member) == "function"
				and (name == "__gc" or not string.find(name, "^__")) then
				add(typename .. ":" .. name)
			end
		end
	end
end

local function addFields(prefix, t)
	for key, value in pairs(t) do
		if type(value) == "table" then
			addFields(prefix .. key .. ".", value)
		else
			add(prefix .. key)
		end
	end
end
addFields("t.", conf_defaults)

table.sort(names)
for _, name in ipairs(names) do
	print(name)
end

kivo.event.quit()
