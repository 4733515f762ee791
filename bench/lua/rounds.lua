-- What the benchmark games share: sizing a repetition, the median of the
-- repetitions, and the process's peak resident memory. The benchmarks put
-- this folder on the games' LUA_PATH.
local rounds = {}

-- The smallest count, doubling from 1, for which timeOf(count) lasts at
-- least seconds.
function rounds.calibrate(timeOf, seconds)
	local count = 1
	while timeOf(count) < seconds do
		count = count * 2
	end
	return count
end

-- The median of the values (the upper one of an even count); sorts them.
function rounds.median(values)
	table.sort(values)
	return values[math.floor(#values / 2) + 1]
end

-- The process's peak resident memory in KiB, or -1 where /proc has none.
function rounds.peakResidentKiB()
	local status = io.open("/proc/self/status", "r")
	if not status then
		return -1
	end
	local peak = -1
	for text in status:lines() do
		local value = text:match("^VmHWM:%s*(%d+)")
		if value then
			peak = tonumber(value)
		end
	end
	status:close()
	return peak
end

return rounds
