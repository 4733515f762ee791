-- A worker that ends with an error has it printed, with its traceback and
-- the file and line where it was raised, once its thread object goes or a
-- later run's error replaces it, unless the game read the slot "error"
-- first. Threads also run code given as a string.
local function collect()
	collectgarbage()
	collectgarbage()
end

print("-- unread: printed when the object goes")
local t = kivo.thread.newThread("loader", "loader.lua")
t:start()
t:wait()
print("finished")
t = nil
collect()
print("collected")

print("-- read with receive, peek or demand: not printed")
for _, read in ipairs({"receive", "peek", "demand"}) do
	local r = kivo.thread.newThread("read by " .. read, "loader.lua")
	r:start()
	r:wait()
	print(read, r[read](r, "error"))
	r = nil
	collect()
end

print("-- two failed runs, neither read: each printed once")
local twice = kivo.thread.newThread("twice", "loader.lua")
twice:start()
twice:wait()
twice:start()
twice:wait()
print("second run over")
twice = nil
collect()

print("-- a run that succeeds prints nothing")
local fine = kivo.thread.newThread("fine", kivo.filesystem.newFileData("local x = 1", "fine.lua"))
fine:start()
fine:wait()
fine = nil
collect()

print("-- code strings")
local main = kivo.thread.getThread()
local sources = {
	{"two lines", "local main = kivo.thread.getThread('main')\nmain:send('ran', 'two lines')"},
	{"one long line", "kivo.thread.getThread('main'):send('ran', 'one long line')" .. string.rep(" ", 1024)},
}
for _, s in ipairs(sources) do
	local c = kivo.thread.newThread(s[1], s[2])
	c:start()
	print(s[1], main:demand("ran"))
	c:wait()
end
local failing = kivo.thread.newThread("failing code", "local x = 1\nerror('failed in a string')")
failing:start()
failing:wait()
failing = nil
collect()
-- A file name with a newline in it is still a file name when the file
-- exists; a short string without one is a file name either way.
kivo.filesystem.setIdentity("thread_error_report")
kivo.filesystem.write("odd\nname.lua", "kivo.thread.getThread('main'):send('ran', 'the odd file')")
for _, name in ipairs({"odd\nname.lua", "short.lua"}) do
	local ok, err = pcall(kivo.thread.newThread, name, name)
	print(string.format("%q", name), ok and "ran from the file" or err)
	if ok then
		err:start()
		print(main:demand("ran"))
		err:wait()
	end
end
-- Still held when the game ends: printed as the state closes.
kept = kivo.thread.newThread("kept", "loader.lua")
kept:start()
kept:wait()
print("done")

function kivo.run()
end
