-- The Lua side of kivo_sound_bench: the cost of decoding a whole file into
-- sound data through kivo.sound.newSoundData, timed with os.clock. Run by
-- kivo_sound_bench, which copies this folder with music.ogg beside
-- music.mod and reads the lines
-- "decode<TAB>file<TAB>milliseconds<TAB>bytes<TAB>page faults":
--   LUA_PATH="bench/lua/?.lua;;" kivo <folder> [rounds]
--
-- Each file is decoded once untimed (which reads it into the cache and
-- grows the heap), then timed over the rounds; the medians of the time and
-- of the process's minor page faults are printed with the decoded size,
-- which the benchmark checks against its own decode.

local FILES = {"music.ogg", "music.mod"}
local rounds = tonumber(arg and arg[2]) or 9

local shared = require("rounds")

local newSoundData = kivo.sound.newSoundData
local clock = os.clock

-- The process's minor page faults so far (the tenth field of
-- /proc/self/stat, counted after the name in parentheses).
local function pageFaults()
	local stat = io.open("/proc/self/stat", "r")
	if not stat then
		return 0
	end
	local text = stat:read("*a")
	stat:close()
	local fields = {}
	for field in text:match("%) (.*)"):gmatch("%S+") do
		fields[#fields + 1] = field
	end
	return tonumber(fields[8])
end

-- Decodes the file and lets its sound data go before the next decode, so
-- that every round starts with the same free memory.
local function decode(file)
	local faults = pageFaults()
	local start = clock()
	local data = newSoundData(file)
	local seconds = clock() - start
	faults = pageFaults() - faults
	local bytes = data:getSize()
	data = nil
	collectgarbage()
	return seconds, bytes, faults
end

function kivo.run()
	for _, file in ipairs(FILES) do
		local _, bytes = decode(file)
		local costs, faults = {}, {}
		for r = 1, rounds do
			local seconds
			seconds, _, faults[r] = decode(file)
			costs[r] = seconds * 1e3
		end
		print(string.format("decode\t%s\t%.4f\t%d\t%d", file, shared.median(costs), bytes, shared.median(faults)))
	end
end
