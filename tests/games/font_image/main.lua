-- Image fonts made from image data drawn pixel by pixel.

local S = {255, 0, 255, 255}
local A = {10, 20, 30, 255}
local B = {0, 0, 0, 255}
local C = {200, 100, 50, 128}

-- Image data whose rows are given as lists of colours.
local function picture(rows)
	local image = kivo.image.newImageData(#rows[1], #rows)
	for y, row in ipairs(rows) do
		for x, colour in ipairs(row) do
			image:setPixel(x - 1, y - 1, unpack(colour))
		end
	end
	return image
end

local function row(image, y)
	local pixels = {}
	for x = 0, image:getWidth() - 1 do
		table.insert(pixels, table.concat({image:getPixel(x, y)}, ","))
	end
	return table.concat(pixels, " ")
end

local function sizes(r, glyphs)
	local out = {}
	for i = 1, #glyphs do
		local code = glyphs:byte(i)
		local label = string.find(glyphs:sub(i, i), "%w") and glyphs:sub(i, i) or tostring(code)
		table.insert(out, label .. "=" .. kivo.font.newGlyphData(r, code):getSize())
	end
	return table.concat(out, " ")
end

function kivo.run()
	-- S A A S B S: "a" is two columns wide, "b" one; each glyph is padded to
	-- a power-of-two block of four bytes per pixel.
	local image = picture({
		{S, A, A, S, B, S},
		{C, S, A, S, C, C},
	})
	local r = kivo.font.newRasterizer(image, "ab")
	print("rasterizer", r:type(), r:typeOf("Rasterizer"))
	print("glyph sizes", sizes(r, "abz"))

	-- Building the rasterizer turned every separator pixel transparent.
	print("row 0", row(image, 0))
	print("row 1", row(image, 1))

	-- Three columns and three rows pad to four by four.
	local tall = picture({
		{S, A, B, C, S, A, S},
		{S, A, A, A, S, A, S},
		{S, C, C, C, S, A, S},
	})
	print("padded", sizes(kivo.font.newRasterizer(tall, "xy"), "xy"))

	-- More codes than glyphs: the extra codes are empty.
	print("extra codes", sizes(kivo.font.newRasterizer(picture({{S, A, S}}), "abc"), "abc"))

	-- Any byte is a code, zero and 255 included; numbers become their digits.
	print("bytes", sizes(kivo.font.newRasterizer(picture({{S, A, S, B, S}}), "\0\255"), "\0\255"))
	print("digits", sizes(kivo.font.newRasterizer(picture({{S, A, S, B, B, B, S}}), 12), "12"))

	-- No glyph pixels in the first row, or no glyph codes: every glyph is
	-- empty and font data can still be made.
	local blank = kivo.font.newRasterizer(picture({{S, S, S}, {A, B, C}}), "ab")
	print("no glyphs", sizes(blank, "ab"), kivo.font.newFontData(blank):getSize())
	local none = kivo.font.newRasterizer(picture({{S, A, S}}), "")
	print("empty string", sizes(none, "a"), kivo.font.newFontData(none):getSize())

	-- The font data keeps the rasterizer, which keeps the image data.
	local data = kivo.font.newFontData(kivo.font.newRasterizer(picture({{S, A, S}}), "a"))
	collectgarbage()
	collectgarbage()
	print("font data", data:type(), data:getSize())
end
