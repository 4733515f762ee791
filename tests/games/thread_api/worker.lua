-- Echoes what arrives in "in" to main's "out" until it gets false, then
-- reports its own name and whether graphics is refused here.
local self = kivo.thread.getThread()
local main = kivo.thread.getThread("main")
while true do
	local v = self:demand("in")
	if v == false then
		break
	end
	main:send("out", v)
end
require("kivo.graphics")
local ok, err = pcall(kivo.graphics.rectangle, "fill", 0, 0, 1, 1)
main:send("name", self:getName())
main:send("graphics", tostring(ok) .. " " .. tostring(err ~= nil))
