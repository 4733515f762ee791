-- Makes engine objects here and hands them to main; then reads what main
-- sends back.
local main = kivo.thread.getThread("main")
local self = kivo.thread.getThread()
require("kivo.filesystem")
require("kivo.image")
require("kivo.sound")
local picture = kivo.image.newImageData(4, 2)
for y = 0, 1 do
	for x = 0, 3 do
		picture:setPixel(x, y, 255, 0, 255, 255)
	end
end
main:send("picture", picture)
local sound = kivo.sound.newSoundData(8, 22050, 16, 1)
for i = 0, 7 do
	sound:setSample(i, i / 8)
end
main:send("sound", sound)
main:send("file", kivo.filesystem.newFile("note.txt"))
picture, sound = nil, nil
collectgarbage()

local file = self:demand("written")
file:open("r")
main:send("read back", file:read())
file:close()
