-- A failed thread's error lands in its "error" slot and wakes whoever waits
-- on it; finished threads run again after start.
local main = kivo.thread.getThread()
local function code(text)
	return kivo.filesystem.newFileData(text, "code.lua")
end

-- The main state waits on the worker's slot before the worker fails.
local t = kivo.thread.newThread("failing", code([[
	local self = kivo.thread.getThread()
	kivo.thread.getThread("main"):send("started", true)
	self:demand("go")
	error("failed on purpose")
]]))
t:start()
main:demand("started")
t:send("go", true)
print("demand woken", t:demand("never"))
print("error", t:peek("error"))
print("other slots", t:demand("other"), t:receive("other"))
t:wait()
print("taken", t:receive("error"), t:receive("error"))

local cases = {
	{"syntax", "local x = = 1"},
	{"runtime", "local x = nil; x.y = 1"},
	{"table error", "error({})"},
	{"no error", "local x = 1"},
	{"graphics", "require('kivo.graphics'); kivo.graphics.setColor(1, 2, 3)"},
}
for _, c in ipairs(cases) do
	local w = kivo.thread.newThread(c[1], code(c[2]))
	w:start()
	w:wait()
	print(c[1], w:receive("error"))
end

-- Restarting: each run is a fresh state, its slots carried over.
local counter = kivo.thread.newThread("counter", code([[
	local main = kivo.thread.getThread("main")
	runs = (runs or 0) + 1
	main:send("runs", runs)
	main:send("name", kivo.thread.getThread():getName())
]]))
for run = 1, 3 do
	counter:start()
	counter:start()
	print("run", run, main:demand("runs"), main:demand("name"))
	counter:wait()
	counter:wait()
end
counter:kill()
print("done")

function kivo.run()
end
