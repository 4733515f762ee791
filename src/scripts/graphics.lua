--[==[
The graphics script of Kivo: gives kivo.graphics its newFont, setFont, print
and printf, with a built-in default font.

The default font is Bitstream Vera Sans (Vera.ttf), Copyright (c) 2003 by
Bitstream, Inc., carried in this script under its licence:

@VERA_LICENSE@
]==]

do
	-- Vera.ttf as base64 text.
	local Vera_ttf = [[
@VERA_TTF_BASE64@
]]

	-- A first argument that is a number (or nothing) is the size of the
	-- default font, which is decoded anew for every font made from it.
	local function source(font, size)
		if type(font) == "number" or not font then
			size = font
			font = kivo.filesystem.newFileData(Vera_ttf, "Vera.ttf", "base64")
		end
		return font, size or 12
	end

	function kivo.graphics.newFont(font, size)
		return kivo.graphics.newFont1(source(font, size))
	end

	function kivo.graphics.setFont(font, size)
		return kivo.graphics.setFont1(source(font, size))
	end

	-- print and printf install the 12-pixel default font when none is set,
	-- then hand their place in the table to the native functions.
	function kivo.graphics.print(...)
		if not kivo.graphics.getFont() then
			kivo.graphics.setFont(12)
		end
		kivo.graphics.print1(...)
		kivo.graphics.print = kivo.graphics.print1
	end

	function kivo.graphics.printf(...)
		if not kivo.graphics.getFont() then
			kivo.graphics.setFont(12)
		end
		kivo.graphics.printf1(...)
		kivo.graphics.printf = kivo.graphics.printf1
	end
end
