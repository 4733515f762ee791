-- Tables through message slots: deep copies of every kind of key and value
-- arrive equal in another state, a table met twice arrives as one table, and
-- what cannot be sent is refused with its place named and nothing stored.
local main = kivo.thread.getThread()
local echo = kivo.thread.newThread("echo", "echo.lua")
echo:start()
local function trip(v)
	echo:send("in", v)
	return main:demand("back")
end

-- Compares a and b entry by entry, printing the first difference; engine
-- objects compare by what they show (the same object arrives as a new handle).
local function same(a, b, path)
	if type(a) ~= type(b) then
		print("differs at " .. path, type(a), type(b))
		return false
	end
	if type(a) == "userdata" then
		if a:type() ~= b:type() or a:getWidth() ~= b:getWidth() then
			print("differs at " .. path)
			return false
		end
		return true
	end
	if type(a) ~= "table" then
		if a ~= b and not (a ~= a and b ~= b) or (a == 0 and 1 / a ~= 1 / b) then
			print("differs at " .. path, a, b)
			return false
		end
		return true
	end
	local count = 0
	for k, v in pairs(a) do
		count = count + 1
		-- Keys that are tables or objects arrive as copies: match them by
		-- what they hold.
		local other = b[k]
		if type(k) == "table" or type(k) == "userdata" then
			for k2, v2 in pairs(b) do
				if type(k2) == type(k) and same(k, k2, path .. "[key]") then
					other = v2
				end
			end
		end
		if not same(v, other, path .. "[" .. tostring(k) .. "]") then
			return false
		end
	end
	for _ in pairs(b) do
		count = count - 1
	end
	if count ~= 0 then
		print("differs at " .. path, "entry count")
		return false
	end
	return true
end

local image = kivo.image.newImageData(3, 2)
local zero = 0
local everything = {
	true, false, 0, -zero, 1, -7, 2 ^ 31, -2 ^ 31 - 1, 1.5, 1e300, -1 / 0, 1 / 0,
	"", "007", "42", "a\0b", string.rep("long", 100), image,
	nested = {deeper = {deepest = {1, 2, 3}}, empty = {}},
	[true] = "true key", [false] = "false key", [2.5] = "float key", [-3] = "negative key",
	[1e10] = "big key", ["two words"] = 2, [image] = "object key", [{1, 2}] = "table key",
	list = {n = 3, "a", "b", "c"},
}
local back = trip(everything)
print("every kind arrives equal", same(everything, back, "t"))
print("a new table", back ~= everything, back.nested ~= everything.nested)
print("strings stay strings", type(back[14]), back[14], #back[16])
print("object", back[18]:type(), back[18]:getWidth(), back[18]:getHeight())
print("-0 keeps its sign", 1 / back[4])

-- A table met twice arrives as one table met twice; metatables stay behind.
local shared = {hp = 3}
local pair = trip(setmetatable({a = shared, b = shared, list = {shared, shared}}, {__index = print}))
print("shared", rawequal(pair.a, pair.b), rawequal(pair.list[1], pair.a), pair.a.hp, getmetatable(pair))
local many = {}
for i = 1, 40 do
	many[i] = {i}
end
many[41] = many[7]
local manyBack = trip(many)
print("shared among many", rawequal(manyBack[41], manyBack[7]), manyBack[40][1], #manyBack)

-- Strings met again arrive as they were sent: the keys of many records,
-- more distinct names than the encoder numbers, and strings on both sides
-- of engine objects.
local level = {}
for i = 1, 150 do
	local kind = "kind" .. i % 90
	level[i] = {name = kind, x = i, picture = i % 40 == 0 and image or nil, tag = kind}
end
print("strings met again", same(level, trip(level), "level"))

-- Depth: the table sent is the first of 64 levels.
local function nest(levels)
	local t = {"bottom"}
	for _ = 2, levels do
		t = {t}
	end
	return t
end
local deep = trip(nest(64))
for _ = 1, 63 do
	deep = deep[1]
end
print("64 levels", deep[1])

-- Refused values name where they lie; the slot keeps what it held.
local tcp = require("socket").tcp()
local released = kivo.image.newImageData(1, 1)
released:__gc()
local cyclic = {name = "a", child = {}}
cyclic.child.parent = cyclic
local selfish = {}
selfish.self = selfish
local cases = {
	{"function", {enemies = {{}, {}, {x = 1, ai = print}}}},
	{"coroutine", {co = coroutine.create(function() end)}},
	{"socket", {"ok", {sockets = {tcp}}}},
	{"function key", {keys = {[print] = 1}}},
	{"inside a table key", {[{f = print}] = true}},
	{"odd string key", {["two words"] = {["with \"quotes\"\n"] = print}}},
	{"long string key", {[string.rep("x", 40)] = print}},
	{"number and boolean keys", {[1.5] = {[true] = {[-2] = print}}}},
	{"table itself", selfish},
	{"deeper cycle", cyclic},
	{"released", {images = {image, released}}},
	{"65 levels", nest(65)},
}
main:send("slot", "kept")
for _, c in ipairs(cases) do
	local ok, err = pcall(main.send, main, "slot", c[2])
	print(c[1], ok, err)
end
print("slot kept", main:receive("slot"))
tcp:close()

echo:send("in", false)
echo:wait()
print("worker error", echo:receive("error"))

function kivo.run()
end
