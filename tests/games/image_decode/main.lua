-- Decoding pictures (made by make_pictures.py) from file names, File and
-- FileData objects, and the errors for files that cannot be decoded.

local function pixels(d)
	local rows = {}
	for y = 0, d:getHeight() - 1 do
		local row = {}
		for x = 0, d:getWidth() - 1 do
			row[#row + 1] = table.concat({d:getPixel(x, y)}, ",")
		end
		rows[#rows + 1] = table.concat(row, " ")
	end
	return table.concat(rows, " | ")
end

local function path(name)
	return "pictures/" .. name
end

print("-- pictures by file name")
for _, name in ipairs({"rgba.png", "palette.png", "rgb24.bmp", "rgb24.tga", "rle32.tga", "indexed.gif"}) do
	local d = kivo.image.newImageData(path(name))
	print(name, d:getWidth() .. "x" .. d:getHeight(), pixels(d))
end

print("-- jpeg")
-- Three flat 8x8 blocks: grey 100, then red and blue given in YCbCr, which
-- the decoder's colour conversion may round by a level or two.
local jpeg = kivo.image.newImageData(path("blocks.jpg"))
print("size", jpeg:getWidth(), jpeg:getHeight())
local function near(d, x, y, want)
	local got = {d:getPixel(x, y)}
	for i = 1, 4 do
		if math.abs(got[i] - want[i]) > 2 then
			return table.concat(got, ",") .. " is not near " .. table.concat(want, ",")
		end
	end
	return "ok"
end
for _, block in ipairs({{"grey", 0, {100, 100, 100, 255}}, {"red", 8, {239, 15, 15, 255}}, {"blue", 16, {16, 15, 239, 255}}}) do
	local verdicts = {}
	for _, corner in ipairs({{0, 0}, {7, 0}, {0, 7}, {7, 7}}) do
		verdicts[#verdicts + 1] = near(jpeg, block[2] + corner[1], corner[2], block[3])
	end
	print(block[1], table.concat(verdicts, " "))
end
print("grey exactly", jpeg:getPixel(3, 3))

print("-- the same bytes from a name, a File and a FileData")
for _, name in ipairs({"rgba.png", "blocks.jpg", "rgb24.bmp", "rle32.tga", "indexed.gif"}) do
	local byName = kivo.image.newImageData(path(name)):getString()
	local byFile = kivo.image.newImageData(kivo.filesystem.newFile(path(name))):getString()
	local contents = kivo.filesystem.read(path(name))
	local byData = kivo.image.newImageData(kivo.filesystem.newFileData(contents, "no extension")):getString()
	print(name, byName == byFile, byName == byData)
end

print("-- files that cannot be decoded")
for _, name in ipairs({"empty.png", "truncated.png", "damaged.png", "notes.png", "bad_codes.gif", "icon.xpm", "missing.png"}) do
	print(name, pcall(kivo.image.newImageData, path(name)))
end
print("unnamed data", pcall(kivo.image.newImageData, kivo.filesystem.newFileData("", "")))
print("a table", pcall(kivo.image.newImageData, {}))
print("a boolean", pcall(kivo.image.newImageData, true))

print("-- every shortened copy of a picture is refused")
-- A PNG stays readable without its last chunk (12 bytes); a TGA keeps
-- nothing after its pixels; BMP, GIF and JPEG end with needed bytes.
for _, case in ipairs({
	{"rgba.png", 12},
	{"palette.png", 12},
	{"rgb24.bmp", 0},
	{"rgb24.tga", 0},
	{"rle32.tga", 0},
	{"indexed.gif", 1},
	{"blocks.jpg", 0},
}) do
	local name, optional = case[1], case[2]
	local whole = kivo.filesystem.read(path(name))
	local expected = kivo.image.newImageData(path(name)):getString()
	local refused, wrong = 0, {}
	for length = 0, #whole - 1 do
		local ok, result = pcall(kivo.image.newImageData, kivo.filesystem.newFileData(whole:sub(1, length), name))
		if not ok and result:find('Could not decode image "' .. name .. '": ', 1, true) == 1 then
			refused = refused + 1
		elseif not ok or length < #whole - optional or result:getString() ~= expected then
			wrong[#wrong + 1] = length .. ": " .. tostring(result)
		end
	end
	print(name, #whole .. " bytes", refused .. " refused", #wrong == 0 and "no wrong results" or table.concat(wrong, "; "))
end

function kivo.run()
end
