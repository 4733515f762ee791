-- Sends back every value it is given, until false.
require("kivo.image")
local self, main = kivo.thread.getThread(), kivo.thread.getThread("main")
while true do
	local v = self:demand("in")
	if v == false then
		break
	end
	main:send("back", v)
end
