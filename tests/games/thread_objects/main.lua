-- Engine objects made in a worker and used by the main state, and back.
local main = kivo.thread.getThread()
local maker = kivo.thread.newThread("maker", "maker.lua")
maker:start()

local picture = main:demand("picture")
print("picture", picture:type(), picture:getWidth(), picture:getHeight())
kivo.graphics.setBackgroundColor(0, 0, 0)
kivo.graphics.clear()
kivo.graphics.draw(kivo.graphics.newImage(picture), 10, 20)
local shot = kivo.graphics.newScreenshot()
print("drawn", shot:getPixel(10, 20))
print("drawn corner", shot:getPixel(13, 21))
print("outside", shot:getPixel(14, 21))

local sound = main:demand("sound")
local samples = {}
for i = 0, sound:getSize() / 2 - 1 do
	samples[#samples + 1] = string.format("%.2f", sound:getSample(i))
end
print("sound", sound:type(), sound:getSampleRate(), sound:getBits(), sound:getChannels(), table.concat(samples, " "))
local source = kivo.audio.newSource(sound)
print("source", source:type())

local file = main:demand("file")
print("file", file:type())
kivo.filesystem.setIdentity("thread_objects")
file:open("w")
file:write("written in main")
file:close()
maker:send("written", file)
print("read back", main:demand("read back"))
maker:wait()
print("error", maker:receive("error"))

function kivo.run()
end
