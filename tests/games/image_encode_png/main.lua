-- ImageData:encode("png"): real PNG files that decode back to the same
-- pixels, alpha included, here (through kivo.image) and in the test's
-- Pillow (sample.png in the save folder).

local function sample(w, h)
	local d = kivo.image.newImageData(w, h)
	d:mapPixel(function(x, y)
		return 37 * x + 11 * y, 255 - 13 * x, 7 * y + x, (x * 67 + y * 29) % 256
	end)
	return d
end

local e = sample(3, 2):encode("png")
print("encoded", e:type(), e:getFormat(), e:getSize() > 0, type(e:getPointer()))
local bytes = kivo.filesystem.write("sample.png", sample(5, 3):encode("png")) and kivo.filesystem.read("sample.png")
print("signature", bytes:sub(1, 8) == "\137PNG\r\n\26\n", bytes:sub(13, 16))
print("newEncodedImageData", kivo.image.newEncodedImageData(sample(2, 2), "png"):getFormat())

local cases = {
	{ "3x2", sample(3, 2) },
	{ "1x1", sample(1, 1) },
	{ "17x9", sample(17, 9) },
	{ "fully transparent 4x4", kivo.image.newImageData(4, 4) },
	{ "320x240", sample(320, 240) },
}
for _, case in ipairs(cases) do
	local data = case[2]
	assert(kivo.filesystem.write("shot.png", data:encode("png")))
	local back = kivo.image.newImageData("shot.png")
	print(case[1], back:getWidth() == data:getWidth() and back:getHeight() == data:getHeight()
		and back:getString() == data:getString())
end

-- A screenshot, encoded: what F12 saves.
kivo.graphics.setColor(10, 200, 30)
kivo.graphics.rectangle("fill", 5, 5, 20, 10)
local shot = kivo.graphics.newScreenshot()
local back = kivo.image.newImageData(kivo.filesystem.write("screen.png", shot:encode("png")) and "screen.png")
print("screenshot", back:getString() == shot:getString())

print(pcall(sample(2, 2).encode, sample(2, 2), "gif"))
kivo.event.quit()
