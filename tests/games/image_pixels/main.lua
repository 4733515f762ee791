-- Pixel access of image data: blank data, byte order, wrapping of colour
-- values, coordinate checks, mapPixel, paste and the errors a game sees.

local function bytes(s, first, last)
	return table.concat({s:byte(first, last)}, " ")
end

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

-- A w x h image data whose pixel (x, y) is (x, y, 10 * x + y, 200 + x).
local function numbered(w, h)
	local d = kivo.image.newImageData(w, h)
	for y = 0, h - 1 do
		for x = 0, w - 1 do
			d:setPixel(x, y, x, y, 10 * x + y, 200 + x)
		end
	end
	return d
end

print("-- blank")
local d = kivo.image.newImageData(2, 1)
print(d:type(), tostring(d), d:typeOf("ImageData"), d:typeOf("Data"), d:typeOf("Object"), d:typeOf("FileData"))
print("size", d:getWidth(), d:getHeight(), d:getSize(), type(d:getPointer()))
print("pixel", d:getPixel(1, 0))
print("string", #d:getString(), bytes(d:getString(), 1, 8))
local numeric = kivo.image.newImageData("3", 4.9)
print("numeric strings and fractions", numeric:getWidth(), numeric:getHeight())

print("-- byte order and wrapping")
d:setPixel(0, 0, 1, 2, 3, 4)
print("bytes of (1, 2, 3, 4)", bytes(d:getString(), 1, 4))
for _, c in ipairs({
	{256, 255, -1, 128},
	{511, 1000, -256, -129},
	{0.9, 255.7, -1.5, 3},
}) do
	d:setPixel(1, 0, c[1], c[2], c[3], c[4])
	print("setPixel " .. table.concat(c, " "), d:getPixel(1, 0))
end
print("first pixel untouched", d:getPixel(0, 0))
-- Beyond int's range and at its ends the low eight bits of the truncated
-- value still count.
local wide = kivo.image.newImageData(1, 1)
for _, c in ipairs({
	{2 ^ 31 - 1, -(2 ^ 31), 2 ^ 31 + 5, -(2 ^ 31) - 3},
	{2 ^ 40 + 7.5, -(2 ^ 52) - 1, 2 ^ 53, -0.5},
}) do
	wide:setPixel(0, 0, c[1], c[2], c[3], c[4])
	print(("setPixel %.1f %.1f %.1f %.1f"):format(c[1], c[2], c[3], c[4]), wide:getPixel(0, 0))
end

print("-- coordinates outside")
for _, p in ipairs({{-1, 0}, {2, 0}, {0, 1}, {0, -1}, {5, 7}, {2 ^ 40, 0}}) do
	print("getPixel", p[1], p[2], pcall(d.getPixel, d, p[1], p[2]))
	print("setPixel", p[1], p[2], pcall(d.setPixel, d, p[1], p[2], 9, 9, 9, 9))
end
print("unchanged after refused writes", pixels(d))

print("-- argument errors")
print(pcall(d.setPixel, d, 0, 0, 1, 2, 3))
print(pcall(d.getPixel, d, 0))
print(pcall(d.getPixel, {}, 0, 0))
print(pcall(d.getPixel, 5, 0, 0))
print(pcall(d.getPixel, kivo.filesystem.newFile("x"), 0, 0))
print(pcall(d.getWidth, kivo.filesystem.newFileData("abc", "a.txt")))
for _, size in ipairs({{0, 5}, {5, 0}, {-3, 2}, {16384, 1}, {1, 65536}, {16383, 65535}}) do
	print("newImageData", size[1], size[2], pcall(kivo.image.newImageData, size[1], size[2]))
end
print(pcall(kivo.image.newImageData, 4))
print(pcall(kivo.image.newImageData, {}))
print(pcall(kivo.image.newImageData))

print("-- mapPixel")
local m = numbered(3, 2)
local visits = {}
m:mapPixel(function(x, y, r, g, b, a)
	visits[#visits + 1] = x .. "," .. y
	return r + 1, g + 2, b + 3, a + 100
end)
print("order", table.concat(visits, " "))
print("results wrap", pixels(m))
m:mapPixel(function() return 255 end)
print("missing results are 0", pixels(m))
m:mapPixel(function(x, y) return nil, x, nil, y end)
print("nil results are 0", pixels(m))
print(pcall(m.mapPixel, m, 5))
print(pcall(m.mapPixel, m))
print(pcall(m.mapPixel, m, function() return "red" end))
m:mapPixel(function() return "7", " 8 ", 9.9, -1 end)
print("numeric strings", m:getPixel(2, 1))
local calls = 0
local ok, err = pcall(m.mapPixel, m, function(x, y)
	calls = calls + 1
	if calls == 3 then
		error("stop here", 0)
	end
	return 1, 1, 1, 1
end)
print("error propagates", ok, err, "calls", calls)
print("pixels before the error changed", pixels(m))
m:mapPixel(function() return 2 ^ 31 - 1, -(2 ^ 31), 2 ^ 31 + 5, -(2 ^ 40) - 3 end)
print("large results wrap", m:getPixel(1, 1))
for _, bad in ipairs({{"NaN", 0 / 0}, {"infinity", 1 / 0}, {"-infinity", -1 / 0}}) do
	print("result " .. bad[1], pcall(m.mapPixel, m, function() return 1, 2, 3, bad[2] end))
	print("setPixel " .. bad[1], pcall(m.setPixel, m, 0, 0, bad[2], 2, 3, 4))
end

print("-- paste")
local src = numbered(3, 2)
local cases = {
	{"whole at origin", {0, 0}},
	{"moved", {1, 2}},
	{"clipped left and top", {-2, -1}},
	{"clipped right and bottom", {3, 3}},
	{"source rectangle", {0, 0, 1, 0, 2, 2}},
	{"rectangle larger than source", {0, 0, 0, 0, 1000, 1000}},
	{"source rectangle outside source", {0, 0, 2, 1, 5, 5}},
	{"negative source corner", {0, 0, -1, -1, 3, 3}},
	{"empty rectangle", {0, 0, 0, 0, 0, 2}},
	{"negative size", {0, 0, 0, 0, -2, -2}},
	{"far outside", {2 ^ 40, -(2 ^ 40)}},
}
for _, case in ipairs(cases) do
	local dst = kivo.image.newImageData(4, 4)
	dst:paste(src, unpack(case[2]))
	print(case[1], pixels(dst))
end
local self = numbered(4, 1)
self:paste(self, 1, 0)
print("into itself, forwards", pixels(self))
self = numbered(4, 1)
self:paste(self, 0, 0, 1, 0)
print("into itself, backwards", pixels(self))
print(pcall(src.paste, src, src, 0))
print(pcall(src.paste, src, "src", 0, 0))

function kivo.run()
end
