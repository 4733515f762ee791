-- Wrong arguments, missing, corrupt and truncated font files, image fonts
-- without glyphs and empty text: each gives a clear Lua error or draws
-- nothing, and the game goes on.

local G = kivo.graphics
local FS = kivo.filesystem

local fixtures = require("fixtures")
local try = fixtures.tryTabbed
-- With no font set, the native print functions draw nothing and raise
-- nothing; their arguments are still checked.
try("print1 without a font", function() G.print1("text", 0, 0) end)
try("printf1 without a font", function() G.printf1("text", 0, 0, 100, "right") end)
try("print1 missing y", function() G.print1("text", 0) end)
try("print1 seven arguments", function() G.print1("hi", 0, 0, 0, 1, 1, 0) end)
print("still no font", select("#", G.getFont()))

local file = io.open("/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf", "rb")
local vera = file:read("*a")
file:close()
FS.write("empty.ttf", "")
FS.write("short.ttf", vera:sub(1, 12))
FS.write("half.ttf", vera:sub(1, #vera / 2))
FS.write("most.ttf", vera:sub(1, #vera - 100))
FS.write("noise.ttf", string.rep("\1\0\0\0kivo", 400))
FS.write("picture.png", "not a picture at all")

for _, name in ipairs({"missing.ttf", "empty.ttf", "short.ttf", "half.ttf", "noise.ttf", "main.lua"}) do
	try("newFont " .. name, function() G.newFont(name) end)
end
-- FreeType reads a face whose end is cut off; its glyphs are rendered from
-- what is there, or the font is refused, but nothing crashes.
try("newFont most.ttf", function()
	local font = G.newFont("most.ttf", 12)
	G.setFont(font)
	G.print("Truncated", 0, 0)
end)

try("newFont size 0", function() G.newFont(0) end)
try("newFont size -3", function() G.newFont(-3) end)
try("newFont1 without a size", function() G.newFont1("half.ttf") end)
try("newFont1 without arguments", function() G.newFont1() end)
try("newFont1 with a table", function() G.newFont1({}) end)
try("setFont1 with a bad size", function() G.setFont1(G.newFont(), "big") end)
try("setFont with a missing file", function() G.setFont("missing.ttf") end)

try("newImageFont missing file", function() G.newImageFont("missing.png", "ab") end)
try("newImageFont not a picture", function() G.newImageFont("picture.png", "ab") end)
try("newImageFont without glyphs", function() G.newImageFont(kivo.image.newImageData(2, 2)) end)
try("newImageFont with a table", function() G.newImageFont({}, "ab") end)

-- Image fonts whose first row holds no glyph, or with no glyph codes, have
-- glyphs of width 0: their text has width 0 and draws nothing.
local blank = kivo.image.newImageData(4, 3)
local noGlyphs = G.newImageFont(blank, "abc")
print("no glyphs", noGlyphs:getWidth("abc"), noGlyphs:getWrap("a b c", 1))
local noCodes = G.newImageFont(kivo.image.newImageData(4, 3), "")
print("no codes", noCodes:getWidth("abc"))
G.setFont(noGlyphs)
try("print with no glyphs", function()
	G.print("abc", 0, 0)
	G.print("a\nb\n", 0, 0)
	G.printf("a b c", 0, 0, 1, "center")
end)

-- Empty text draws nothing.
G.setFont()
try("empty text", function()
	G.print("", 0, 0)
	G.print("", 0, 0, 1, 2, 3)
	G.printf("", 0, 0, 100)
	G.printf("\n\n", 0, 0, 100, "right")
end)
print("empty widths", G.getFont():getWidth(""), G.getFont():getWrap("", 10))

try("printf1 bad alignment", function() G.printf1("ab", 0, 0, 100, "middle") end)
try("printf1 nil alignment", function() G.printf1("ab", 0, 0, 100, nil) end)
try("printf1 missing wrap", function() G.printf1("ab", 0, 0) end)
try("printf1 text not a string", function() G.printf1({}, 0, 0, 100) end)
try("print1 text not a string", function() G.print1(nil, 0, 0) end)
try("huge and odd positions", function()
	G.print("far", 1e12, -1e12)
	G.print("nan", 0 / 0, 0 / 0)
	G.printf("inf", math.huge, -math.huge, math.huge, "center")
	G.printf("a b c", 40000, 40000, -5, "right")
end)

kivo.event.push("q")
