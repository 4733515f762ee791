-- Every source a font can be made from: a file name, a File, file data, a
-- rasterizer and font data for TrueType fonts; the same and image data for
-- image fonts. Font files are written to the save directory first, where
-- the game's filesystem finds them.

local G = kivo.graphics
local FS = kivo.filesystem

local file = io.open("/usr/share/fonts/truetype/ttf-bitstream-vera/VeraMono.ttf", "rb")
local monoBytes = file:read("*a")
file:close()
FS.write("mono.ttf", monoBytes)

local function describe(font)
	return font:type() .. " " .. string.format("%.2f", font:getHeight()) .. " " .. font:getWidth("abc")
end

local truetype = {
	{"file name", function() return G.newFont("mono.ttf") end},
	{"file name, size 16", function() return G.newFont("mono.ttf", 16) end},
	{"File", function() return G.newFont(FS.newFile("mono.ttf"), 16) end},
	{"open File", function()
		local f = FS.newFile("mono.ttf")
		f:open("r")
		local font = G.newFont(f, 16)
		f:close()
		return font
	end},
	{"FileData", function() return G.newFont(FS.newFileData(monoBytes, "mono.ttf"), 16) end},
	{"Rasterizer", function() return G.newFont(kivo.font.newRasterizer(FS.newFileData(monoBytes, "m.ttf"), 16)) end},
	{"FontData", function()
		return G.newFont(kivo.font.newFontData(kivo.font.newRasterizer(FS.newFileData(monoBytes, "m.ttf"), 16)))
	end},
	{"newFont1 file name", function() return G.newFont1("mono.ttf", 16) end},
	{"setFont file name", function() G.setFont("mono.ttf", 16) return G.getFont() end},
	{"setFont1 file name, default size", function() G.setFont1("mono.ttf") return G.getFont() end},
}
for _, case in ipairs(truetype) do
	print(case[1], describe(case[2]()))
end

-- An image font: "a" three columns, "b" one, each followed by one separator
-- column, in a picture two rows high.
local function picture()
	local S, A, B = {255, 0, 255, 255}, {10, 20, 30, 255}, {200, 100, 50, 128}
	local row = {S, A, A, A, S, B, S}
	local image = kivo.image.newImageData(#row, 2)
	for y = 0, 1 do
		for x, c in ipairs(row) do
			image:setPixel(x - 1, y, unpack(c))
		end
	end
	return image
end
FS.write("glyphs.bmp", picture():encode("bmp"))

local image = {
	{"ImageData", function() return G.newImageFont(picture(), "ab") end},
	{"file name", function() return G.newImageFont("glyphs.bmp", "ab") end},
	{"File", function() return G.newImageFont(FS.newFile("glyphs.bmp"), "ab") end},
	{"FileData", function() return G.newImageFont(FS.newFileData(FS.read("glyphs.bmp"), "glyphs.bmp"), "ab") end},
	{"Rasterizer", function() return G.newImageFont(kivo.font.newRasterizer(picture(), "ab")) end},
	{"FontData", function() return G.newImageFont(kivo.font.newFontData(kivo.font.newRasterizer(picture(), "ab"))) end},
	{"number glyph string", function() return G.newImageFont(picture(), 12) end},
}
for _, case in ipairs(image) do
	local font = case[2]()
	print("image font from " .. case[1], font:type(), string.format("%.2f", font:getHeight()),
		font:getWidth("a"), font:getWidth("b"), font:getWidth("1"), font:getWidth("ab"))
end

-- The image data given to an image font has its separator pixels made
-- transparent.
local data = picture()
G.newImageFont(data, "ab")
print("separator cleared", data:getPixel(0, 0))

-- A font keeps what it needs: its sources can be collected.
local kept = G.newFont(FS.newFileData(monoBytes, "mono.ttf"), 16)
local keptImage = G.newImageFont(picture(), "ab")
collectgarbage()
collectgarbage()
print("after collection", describe(kept), keptImage:getWidth("ab"))

kivo.event.push("q")
