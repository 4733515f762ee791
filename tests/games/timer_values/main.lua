-- The timer as a game sees it: nothing measured before the first step, real
-- frame times handed to update, clocks that move, and sleep's argument.

local T = kivo.timer
local frame = 0
local lastTime

local fixtures = require("fixtures")
local try = fixtures.try

-- The boot script steps the timer only in its loop, so main.lua runs before
-- any step.
print("before any step: delta " .. T.getDelta() .. ", fps " .. T.getFPS())

function kivo.load()
	lastTime = T.getTime()
	print("time is not negative: " .. tostring(lastTime >= 0))
	local micro = T.getMicroTime()
	print("micro time within the day: " .. tostring(micro >= 0 and micro < 86401))

	try("sleep(0)", function() T.sleep(0) end)
	try("sleep(-5)", function() T.sleep(-5) end)
	try("sleep(2.5)", function() T.sleep(2.5) end)
	try("sleep()", function() T.sleep() end)
	try("sleep('soon')", function() T.sleep("soon") end)

	-- getTime does not depend on step.
	T.sleep(20)
	print("time moved over a sleep of 20 ms: " .. tostring(T.getTime() - lastTime >= 0.019))
end

function kivo.update(dt)
	frame = frame + 1
	print("frame " .. frame .. ": dt is the timer's delta: " .. tostring(dt == T.getDelta())
		.. ", positive: " .. tostring(dt > 0))
	if frame == 1 then
		-- The first step measures from the start of the timer.
		print("first dt covers the start-up sleep: " .. tostring(dt >= 0.019))
	end
	local now = T.getTime()
	print("time increases: " .. tostring(now >= lastTime))
	lastTime = now
	if frame == 3 then
		print("fps is a whole number: " .. tostring(T.getFPS() == math.floor(T.getFPS())))
		kivo.event.push("q")
	end
end
