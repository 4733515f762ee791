-- The Lua API fuzzer: calls every function of every loaded module and every
-- method of every engine type with random arguments, a batch per frame,
-- with a worker thread doing the same beside it. Set by the environment
-- (tests/fuzz/run.sh sets it):
--   KIVO_FUZZ_SEED    the seed (default 1)
--   KIVO_FUZZ_CALLS   how many calls the main state makes (default 10000)
--   KIVO_FUZZ_TRACE   a folder for the trace files: before each call its
--                     description (seed, call index, function, arguments)
--                     is written to main.txt there (and a worker's to
--                     <worker>.txt), so a crash names the call it died in
-- At the end it prints the figures and quits.

local fuzz = require("fuzz")
local objects = require("objects")

local seed = tonumber(os.getenv("KIVO_FUZZ_SEED")) or 1
local total = tonumber(os.getenv("KIVO_FUZZ_CALLS")) or 10000
local traceFolder = os.getenv("KIVO_FUZZ_TRACE")

-- Calls between refreshes of the pool, and what a worker makes meanwhile.
local REFRESH = 2000
local WORKER_CALLS = 300
local BATCH = 500

local function tracePath(name)
	return traceFolder and (traceFolder .. "/" .. name .. ".txt")
end

local trace = traceFolder and assert(io.open(tracePath("main"), "w"))
local run = fuzz.newRun({seed = seed, trace = trace, makers = objects.make})

-- The worker's code, as file data so the fuzzer's own FileData objects and
-- names never hold it.
local workerCode = kivo.filesystem.newFileData(kivo.filesystem.read("worker.lua"), "worker.lua")
local worker, workers, workerCalls = nil, 0, 0

local function workerBusy()
	return worker ~= nil and worker:peek("done") == nil and worker:peek("error") == nil
end

-- demand waits for its value: it is made only when the value is there and
-- no worker could take it first.
fuzz.excluded["Thread:demand"] = nil
fuzz.guards["Thread:demand"] = function(args)
	local thread, slot = args[1], args[2]
	if workerBusy() or type(slot) ~= "string" then
		return "might wait forever"
	end
	local ok, value = pcall(function() return thread:peek(slot) end)
	if not ok or value == nil then
		return "might wait forever"
	end
end

local function finishWorker()
	if worker then
		worker:wait()
		local done = worker:receive("done")
		local failure = worker:receive("error")
		-- A fuzzed send may have put a value in the slot "error" of a
		-- worker that went on to finish: only one that never did failed.
		if done == nil then
			print("worker " .. worker:getName() .. " failed: " .. tostring(failure))
		end
		workerCalls = workerCalls + (tonumber(done) or 0)
		worker = nil
	end
end

local function startWorker()
	workers = workers + 1
	local name = "fuzzworker" .. workers
	worker = kivo.thread.newThread(name, workerCode)
	worker:send("seed", seed * 1000 + workers)
	worker:send("calls", WORKER_CALLS)
	-- An object of the main state's for the worker's fuzzed calls to take
	-- out of its slot (and so to release on its own thread).
	local gift = run:anyObject()
	if gift then
		pcall(worker.send, worker, "value", gift)
	end
	if traceFolder then
		worker:send("trace", tracePath(name))
	end
	worker:start()
end

local function residentKB()
	local status = io.open("/proc/self/status")
	if not status then
		return 0
	end
	local text = status:read("*a")
	status:close()
	return tonumber(text:match("VmRSS:%s*(%d+)")) or 0
end

local function refresh()
	finishWorker()
	run:refresh()
	startWorker()
end

local sinceRefresh = 0
local refreshes = 0

print(string.format("fuzz: seed %d, %d calls, %d modules, %d engine types, %d targets",
	seed, total, run.moduleCount, #run.types, #run.targets))
refresh()

function kivo.update()
	for _ = 1, math.min(BATCH, total - run.calls) do
		run:one()
	end
	sinceRefresh = sinceRefresh + BATCH
	if sinceRefresh >= REFRESH then
		sinceRefresh = 0
		refreshes = refreshes + 1
		refresh()
		if refreshes % 25 == 0 then
			print(string.format("memory after %d calls: Lua %d KB, resident %d KB",
				run.calls, collectgarbage("count"), residentKB()))
		end
	end
	if run.calls >= total then
		finishWorker()
		run:note(string.format("finished: %d calls", run.calls))
		print(string.format("fuzz: seed %d: %d calls in the main state (%d raised errors, %d skipped), %d in %d workers",
			seed, run.calls, run.errors, run.skipped, workerCalls, workers))
		print(string.format("memory at the end: Lua %d KB, resident %d KB", collectgarbage("count"), residentKB()))
		kivo.event.push("q")
		kivo.update = nil
	end
end
