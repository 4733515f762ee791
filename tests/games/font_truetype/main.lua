-- TrueType rasterizers, glyph data and font data made from the default font.

local function isPowerOfTwo(n)
	while n > 1 and n % 2 == 0 do
		n = n / 2
	end
	return n == 1
end

-- The padded block of a luminance-alpha glyph: width and height powers of
-- two, two bytes per pixel.
local function padded(glyph)
	local size = glyph:getSize()
	return size > 0 and size % 2 == 0 and isPowerOfTwo(size / 2)
end

function kivo.run()
	local vera = kivo.filesystem.newFileData(kivo.filesystem.read("Vera.ttf"), "Vera.ttf")

	local r = kivo.font.newRasterizer(vera, 12)
	print("rasterizer", r:type(), tostring(r), r:typeOf("Rasterizer"), r:typeOf("Object"), r:typeOf("Data"))

	-- Sizes may be given as numeric strings.
	print("size as string", kivo.font.newRasterizer(vera, "12"):type())

	-- Any Data holding a font file will do, not only file data read from disk.
	local copy = kivo.filesystem.newFileData(kivo.filesystem.read("Vera.ttf"), "copy")
	print("other data", kivo.font.newRasterizer(copy, 30):type())

	local space = kivo.font.newGlyphData(r, 32)
	print("space", space:type(), space:getSize(), type(space:getPointer()), space:typeOf("Data"))

	local a = kivo.font.newGlyphData(r, 65)
	print("A", a:type(), padded(a), type(a:getPointer()))

	-- Codes are cut to 16 bits.
	print("A + 65536", kivo.font.newGlyphData(r, 65 + 65536):getSize() == a:getSize())

	-- A larger size gives larger glyphs.
	local big = kivo.font.newRasterizer(vera, 40)
	print("A at 40", kivo.font.newGlyphData(big, 65):getSize() > a:getSize())

	-- Codes above a byte and codes without a glyph in the font still rasterize.
	print("missing glyph", padded(kivo.font.newGlyphData(r, 0x4E2D)), padded(kivo.font.newGlyphData(r, 1)))

	local data = kivo.font.newFontData(r)
	print("font data", data:type(), data:getSize(), data:typeOf("Data"), type(data:getPointer()))
	print("font data methods", data.getWidth, data.getGlyphData, a.getWidth, r.getHeight)

	-- The font data keeps its rasterizer, and the rasterizer its file data.
	r = nil
	vera = nil
	collectgarbage()
	collectgarbage()
	print("after collection", data:getSize())

	print("module", kivo.font.newRasterizer ~= nil, kivo.font.newGlyphData ~= nil, kivo.font.newFontData ~= nil)
end
