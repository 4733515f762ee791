-- Answers every message of the main state, in the main state's slot named
-- after this thread (one slot holds one value): a number comes back doubled,
-- image data comes back as its width, "collect" collects this state's
-- garbage and answers true; "stop" ends the worker.
require("kivo.image")
local me = kivo.thread.getThread()
local main = kivo.thread.getThread("main")
local slot = me:getName()
while true do
	local message = me:demand("ask")
	if message == "stop" then
		break
	elseif message == "collect" then
		-- The engine objects this state let go of are freed only by its own
		-- collector, which their small Lua size hardly moves.
		collectgarbage("collect")
		main:send(slot, true)
	elseif type(message) == "number" then
		main:send(slot, message * 2)
	elseif type(message) == "userdata" then
		main:send(slot, message:getWidth())
	end
end
