-- Encoding image data as BMP and TGA files, saving them and decoding them
-- again: the same pixels come back, alpha included.

local function le(s, at, count)
	local value = 0
	for i = count, 1, -1 do
		value = value * 256 + s:byte(at + i - 1)
	end
	return value
end

-- Pixels that tell every channel and the row order apart, with alpha 0,
-- 255 and levels in between.
local function sample(w, h)
	local d = kivo.image.newImageData(w, h)
	d:mapPixel(function(x, y)
		return 37 * x + 11 * y, 255 - 13 * x, 7 * y + x, (x * 67 + y * 29) % 256
	end)
	return d
end

print("-- encoded bytes")
local d = sample(3, 2)
for _, format in ipairs({"bmp", "tga"}) do
	local e = d:encode(format)
	print(format, e:type(), e:typeOf("Data"), e:getFormat(), e:getSize(), type(e:getPointer()))
end
local bmp = d:encode("bmp")
local tga = kivo.image.newEncodedImageData(d, "tga")
print("newEncodedImageData", tga:type(), tga:getFormat(), tga:getSize())

print("-- round trips through the save folder")
local function roundTrip(name, data, format)
	assert(kivo.filesystem.write(name, data:encode(format)))
	local back = kivo.image.newImageData(name)
	return back:getWidth() == data:getWidth() and back:getHeight() == data:getHeight()
		and back:getString() == data:getString()
end
local cases = {
	{"3x2", sample(3, 2)},
	{"1x1", sample(1, 1)},
	{"odd width 5x3", sample(5, 3)},
	{"17x9", sample(17, 9)},
	{"fully transparent 4x4", kivo.image.newImageData(4, 4)},
	{"a decoded picture", kivo.image.newImageData("pictures/rgba.png")},
}
for _, case in ipairs(cases) do
	print(case[1], roundTrip("shot.bmp", case[2], "bmp"), roundTrip("shot.tga", case[2], "tga"))
end

print("-- files on disk")
local saved = sample(3, 2)
assert(kivo.filesystem.write("keep.bmp", saved:encode("bmp")))
assert(kivo.filesystem.write("keep.tga", saved:encode("tga")))
local file = kivo.filesystem.read("keep.bmp")
print("bmp", file:sub(1, 2), #file, le(file, 3, 4), le(file, 11, 4), le(file, 15, 4), le(file, 19, 4), le(file, 23, 4), le(file, 29, 2))
file = kivo.filesystem.read("keep.tga")
print("tga", #file, file:byte(3), le(file, 13, 2), le(file, 15, 2), file:byte(17), file:byte(18), file:sub(-18, -2))

print("-- errors")
print(pcall(d.encode, d, "gif"))
print(pcall(d.encode, d, "BMP"))
print(pcall(d.encode, d))
print(pcall(kivo.image.newEncodedImageData, d, "jpg"))
print(pcall(kivo.image.newEncodedImageData, "d", "bmp"))
print(pcall(bmp.getFormat, d))

function kivo.run()
end
