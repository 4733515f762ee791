-- Sends back what arrives in "in"; on "fill" it puts a value of its own into
-- each of main's slots of the names below; on "stop" it ends.
local self = kivo.thread.getThread()
local main = kivo.thread.getThread("main")
require("kivo.filesystem")
local names = require("names")
while true do
	local v = self:demand("in")
	if v == "stop" then
		break
	elseif v == "fill" then
		for i, name in ipairs(names) do
			main:send(name, i)
		end
		main:send("filled", true)
	else
		main:send("out", v)
	end
end
