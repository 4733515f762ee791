-- Killing running threads wherever their code is: the process goes on, the
-- other threads too, and a killed thread starts again.
local main = kivo.thread.getThread()
local function newWorker(name, body)
	return kivo.thread.newThread(name, kivo.filesystem.newFileData([[
		local main = kivo.thread.getThread("main")
		main:send("]] .. name .. [[", "running")
	]] .. body, name .. ".lua"))
end

-- A bystander that keeps answering while the others are killed.
local echo = newWorker("echo", [[
	local self = kivo.thread.getThread()
	while true do
		local v = self:demand("ping")
		main:send("pong", v)
	end
]])
echo:start()
main:demand("echo")

local cases = {
	{"busy loop", "while true do end"},
	{"protected loop", "while true do pcall(function() while true do end end) end"},
	{"coroutine", "local c = coroutine.wrap(function() while true do end end); while true do pcall(c) end"},
	{"demand", "kivo.thread.getThread():demand('never')"},
	{"demand main", "main:demand('never')"},
	{"demand loop", "while true do pcall(main.demand, main, 'never') end"},
	{"sleep", "require('kivo.timer'); while true do kivo.timer.sleep(1) end"},
	{"objects", "require('kivo.image'); while true do local d = kivo.image.newImageData(4, 4); main:send('keep', d) end"},
}
for i, c in ipairs(cases) do
	local t = newWorker("w" .. i, c[2])
	t:start()
	main:demand("w" .. i)
	t:kill()
	echo:send("ping", i)
	print(c[1], "killed", t:receive("error"), "echo", main:demand("pong"))
	t:kill()
	t:wait()
	-- It starts again after a kill.
	t:start()
	main:demand("w" .. i)
	t:kill()
end
print("kept", main:receive("keep"):type())

-- An error handler runs with Lua's hooks off, so one that never returns
-- does not see the kill: after the grace period the system cancels it.
local stuck = newWorker("stuck", "xpcall(error, function() while true do end end)")
stuck:start()
main:demand("stuck")
stuck:kill()
echo:send("ping", "after cancel")
print("stuck", "killed", "echo", main:demand("pong"))
stuck:start()
main:demand("stuck")
stuck:kill()

-- A thread that kills itself stops at once.
local self = newWorker("self", "kivo.thread.getThread():kill(); while true do end")
self:start()
main:demand("self")
self:wait()
print("self", self:receive("error"))

echo:kill()
print("done")

function kivo.run()
end
