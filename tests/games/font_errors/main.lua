-- Bad arguments and bad font files give clear Lua errors, never a crash.

local function try(label, f, ...)
	local ok, err = pcall(f, ...)
	print(label, ok, err)
end

-- Named calls, so argument errors name the function as a game sees them.
local font = {}

function font.newRasterizer(...)
	local r = kivo.font.newRasterizer(...)
	return r
end

function font.newGlyphData(...)
	local g = kivo.font.newGlyphData(...)
	return g
end

function font.newFontData(...)
	local d = kivo.font.newFontData(...)
	return d
end

function kivo.run()
	local vera = kivo.filesystem.read("Vera.ttf")
	local good = kivo.filesystem.newFileData(vera, "Vera.ttf")

	print("-- argument 1")
	try("number", font.newRasterizer, 5)
	try("nothing", font.newRasterizer)
	try("table", font.newRasterizer, {}, 12)
	try("file name", font.newRasterizer, "Vera.ttf", 12)
	try("file", font.newRasterizer, kivo.filesystem.newFile("Vera.ttf"), 12)

	print("-- sizes")
	try("no size", font.newRasterizer, good)
	try("not a number", font.newRasterizer, good, "big")
	try("zero", font.newRasterizer, good, 0)
	try("negative", font.newRasterizer, good, -12)

	print("-- font files")
	try("empty", font.newRasterizer, kivo.filesystem.newFileData("", "empty.ttf"), 12)
	try("text", font.newRasterizer, kivo.filesystem.newFileData("not a font at all", "text.ttf"), 12)
	try("truncated", font.newRasterizer, kivo.filesystem.newFileData(vera:sub(1, 1000), "cut.ttf"), 12)
	local glyph = font.newGlyphData(font.newRasterizer(good, 12), 65)
	try("glyph data", font.newRasterizer, glyph, 12)

	-- Damaged bytes in the middle of the file: whatever FreeType makes of
	-- them, the result is a rasterizer or an error message.
	local damaged = 0
	for offset = 1, #vera, 6000 do
		local bytes = vera:sub(1, offset - 1) .. string.rep("\255", 200) .. vera:sub(offset + 200)
		local ok, err = pcall(function()
			local r = font.newRasterizer(kivo.filesystem.newFileData(bytes, "damaged.ttf"), 12)
			return font.newFontData(r)
		end)
		if ok or string.find(err, "^%[string \"main.lua\"%]:%d+: TrueTypeFont Loading") then
			damaged = damaged + 1
		else
			print("unexpected", err)
		end
	end
	print("damaged files handled", damaged)

	print("-- glyph and font data")
	local r = font.newRasterizer(good, 12)
	try("glyph of a string", font.newGlyphData, "r", 65)
	try("glyph of file data", font.newGlyphData, good, 65)
	try("glyph without code", font.newGlyphData, r)
	try("glyph of a word", font.newGlyphData, r, "A")
	try("font data of nil", font.newFontData, nil)
	try("font data of glyph", font.newFontData, glyph)

	print("-- image fonts")
	local image = kivo.image.newImageData(4, 1)
	try("no glyphs", font.newRasterizer, image)
	try("table glyphs", font.newRasterizer, image, {})
end
