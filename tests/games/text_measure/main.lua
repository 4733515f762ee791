-- Measuring text: widths, wrapped widths and line counts, heights and line
-- heights, with an image font whose advances are known and with a
-- monospaced TrueType font.

local G = kivo.graphics

-- An image font four pixels high: a space three columns wide, "a" and "b"
-- eight columns each followed by two separator columns (advances 5, 10 and
-- 10), and a last glyph "c" four columns wide with no separator after it
-- (advance 4).
local function testFont()
	local S = {255, 0, 255, 255}
	local columns = {
		{S, 1}, {{0, 0, 0, 0}, 3}, {S, 2}, {{248, 0, 0, 255}, 8}, {S, 2},
		{{0, 252, 0, 255}, 8}, {S, 2}, {{0, 0, 248, 255}, 4},
	}
	return G.newImageFont(require("fixtures").columnImage(columns, 4), " abc")
end

-- Text as a readable label, with line feeds shown as \n.
local function label(text)
	return '"' .. text:gsub("\n", "\\n") .. '"'
end

local font = testFont()
print("font", font:type(), font:typeOf("Font"), font:typeOf("Object"))

for _, text in ipairs({"", "a", " ", "c", "abc", "a b", "z", "a\nb", "aa bb"}) do
	print("width " .. label(text), font:getWidth(text))
end

local wraps = {
	{"", 100},
	{"abc", 1000},
	{"aa bb", 30},
	{"aaaaaaaa", 10},
	{"a ab", 25},
	{"a bbbb", 10},
	{"a a a a", 1},
	{"a\nb", 5},
}
for _, w in ipairs(wraps) do
	print("wrap " .. label(w[1]) .. " " .. w[2], font:getWrap(w[1], w[2]))
end

print("height", string.format("%.2f", font:getHeight()), font:getLineHeight())
font:setLineHeight(2.5)
print("line height 2.5", string.format("%.2f", font:getHeight()), font:getLineHeight())
font:setLineHeight(-1)
print("line height -1", string.format("%.2f", font:getHeight()), font:getLineHeight())

-- A monospaced TrueType font: every advance is the same.
local file = io.open("/usr/share/fonts/truetype/ttf-bitstream-vera/VeraMono.ttf", "rb")
local mono = G.newFont(kivo.filesystem.newFileData(file:read("*a"), "VeraMono.ttf"), 16)
file:close()
local advance = mono:getWidth("m")
print("mono advances", advance, mono:getWidth("i") == advance, mono:getWidth("mmmmm") == 5 * advance,
	mono:getWidth("a b\tc") == 5 * advance)
-- Nine characters to a line at most: "hello world again" breaks after
-- "hello" and after "world".
local widest, lines = mono:getWrap("hello world again", 9 * advance)
print("mono wrap", widest == 5 * advance, lines)
print("mono height", string.format("%.2f", mono:getHeight()))

-- Arguments are checked.
for _, call in ipairs({
	{"getWidth()", function() return font:getWidth() end},
	{"getWrap(text)", function() return font:getWrap("a") end},
	{"setLineHeight('x')", function() return font:setLineHeight("x") end},
	{"getHeight on a non-font", function() return font.getHeight(kivo.image.newImageData(1, 1)) end},
}) do
	print(call[1], pcall(call[2]))
end

kivo.event.push("q")
