-- A worker thread of the fuzzer: opens most modules, makes objects
-- of the kinds a worker may make, and calls functions and methods at random
-- like the main state, with its own seed and trace file. Its thread gets
-- "seed", "calls" and "trace" before it starts and gets "done" when the
-- calls are made; a restarted worker (the main state's fuzzed calls may
-- start it again) finds no seed and ends at once.
require("kivo.filesystem")
local me = kivo.thread.getThread()
local seed, calls, tracePath = me:receive("seed"), me:receive("calls"), me:receive("trace")
if not seed then
	return
end
local fuzz = require("fuzz")
-- Each worker opens a different part of the modules, so objects also
-- arrive in states that have not registered their types.
local pick = fuzz.random(seed)
for _, name in ipairs({"timer", "event", "image", "sound", "font", "audio", "physics", "graphics", "keyboard", "mouse", "joystick"}) do
	if pick:chance(70) then
		pcall(require, "kivo." .. name)
	end
end
local objects = require("objects")
local trace = tracePath and io.open(tracePath, "w")
local name = me:getName()
local run = fuzz.newRun({seed = seed, trace = trace, label = name, makers = objects.make})
-- A worker never waits on other threads: two threads waiting on each other
-- would hang the run.
run.excludedHere = {["Thread:wait"] = true}
run:refresh()
for i = 1, calls do
	run:one()
	if i % 500 == 0 then
		run:refresh()
	end
end
if trace then
	run:note(string.format("%s finished: %d calls", name, run.calls))
	trace:close()
end
run = nil
collectgarbage("collect")
-- The fuzzed calls may have released this state's own handle (getThread()
-- returns the same one each time), so the thread is found by its name.
kivo.thread.getThread(name):send("done", calls)
