-- The clocks reach the game in full double precision. A clock that went
-- through single precision on the way gives only values with 24 significant
-- bits, which after hours of running (or late in the day) are steps of
-- milliseconds. Of the true values, a count of milliseconds in seconds has
-- more bits unless it is a multiple of 125 ms, and seconds with microseconds
-- unless those are a multiple of 15625: of readings a few milliseconds apart,
-- nearly all show them.

local function isSingle(v)
	if v == 0 then
		return true
	end
	local m = math.frexp(v)
	local scaled = m * 2 ^ 24
	return scaled == math.floor(scaled)
end

for _, clock in ipairs({"getTime", "getMicroTime"}) do
	local wider = 0
	for _ = 1, 8 do
		if not isSingle(kivo.timer[clock]()) then
			wider = wider + 1
		end
		kivo.timer.sleep(3)
	end
	print(clock .. " readings with more than single precision: " .. tostring(wider >= 6))
end

-- The check itself tells the two apart.
print("single 0.1: " .. tostring(isSingle(0.100000001490116119384765625)) .. ", double 0.1: " .. tostring(isSingle(0.1)))

function kivo.run()
end
