-- Strings and slot names cross threads whole: a string keeps its bytes after
-- a zero byte and stays a string when it reads as a number, and slot names
-- that differ after a zero byte are different slots.
local main = kivo.thread.getThread()
local worker = kivo.thread.newThread("echo", "echo.lua")
worker:start()

local function show(v)
	return type(v) == "string" and string.format("%q", v) or tostring(v)
end

print("-- values there and back")
local values = {"ab\0cd", "\0", "tail\0", "", "007", "42", "0x10", " 5 ", "1e3", "inf", 7, 0.5, true}
for _, v in ipairs(values) do
	worker:send("in", v)
	local back = main:demand("out")
	print(type(back), show(back), back == v)
end

-- The worker fills main's slots, and main reads each of them back. While
-- main's "error" slot holds a value, demand does not wait: a slot that is
-- wrongly empty shows as nil instead of blocking the test.
print("-- slot names")
local names = require("names")
for _, read in ipairs({"peek", "receive", "demand"}) do
	worker:send("in", "fill")
	main:demand("filled")
	main:send("error", "none")
	local got = {}
	for i, name in ipairs(names) do
		got[i] = tostring(main[read](main, name))
	end
	print(read, table.concat(got, " "))
	for _, name in ipairs(names) do
		main:receive(name)
	end
	main:receive("error")
end

worker:send("in", "stop")
worker:wait()

print("-- error message")
local failing = kivo.thread.newThread("failing", kivo.filesystem.newFileData('error("bad\\0byte", 0)', "failing.lua"))
failing:start()
failing:wait()
print(show(failing:receive("error")))

function kivo.run()
end
