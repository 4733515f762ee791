-- Sends messages 1..n to main's slot "req<id>", cycling through a number, a
-- string and its image data (pixel 0,0 holding the message number), and
-- checks that each comes back in its own "rep" slot.
local self = kivo.thread.getThread()
local main = kivo.thread.getThread("main")
require("kivo.image")
local id = self:demand("id")
local n = self:demand("n")
local data = kivo.image.newImageData(1, 1)
local wrong = 0
for k = 1, n do
	local kind = k % 3
	local v
	if kind == 0 then
		v = k
	elseif kind == 1 then
		v = "s" .. k
	else
		data:setPixel(0, 0, k % 256, id, 0, 255)
		v = data
	end
	main:send("req" .. id, v)
	local back = self:demand("rep")
	if kind == 2 then
		if type(back) ~= "userdata" or back:type() ~= "ImageData" or back:getPixel(0, 0) ~= k % 256 then
			wrong = wrong + 1
		end
	elseif back ~= v then
		wrong = wrong + 1
	end
end
main:send("done" .. id, wrong)
