-- The graphics script's newFont, setFont, print and printf: the built-in
-- default font, installed by the first print or printf, and the argument
-- forms that choose it.

local G = kivo.graphics

local function height(font)
	return string.format("%.2f", font:getHeight())
end

print("script functions", type(G.newFont), type(G.setFont), type(G.print), type(G.printf))
print("wrappers until first use", G.print ~= G.print1, G.printf ~= G.printf1)
print("no font yet", select("#", G.getFont()))

-- printf with no font installs the 12-pixel default font and hands its
-- place to the native function; print still waits for its first call.
local printWrapper = G.print
G.printf("hello", 0, 0, 100)
local default = G.getFont()
print("default font", default:type(), height(default), default:getLineHeight(), default:getWidth("Hello"))
print("printf replaced", G.printf == G.printf1, "print replaced", G.print == G.print1)

-- The font is marked so that later lookups can tell whether it is still the
-- current one.
default:setLineHeight(2)
G.print("x", 0, 0)
print("print replaced", G.print == G.print1, "same font", G.getFont():getLineHeight())

-- A wrapper copied before its first call keeps working, keeps the font and
-- puts the native function back each time.
G.print = "something else"
printWrapper("y", 0, 0)
print("copied wrapper", G.print == G.print1, "same font", G.getFont():getLineHeight())

-- Sizes: a number (or nothing, nil or false) in place of the font means the
-- default font; a size after a missing font is not used.
local forms = {
	{"newFont()", function() return G.newFont() end},
	{"newFont(nil, 20)", function() return G.newFont(nil, 20) end},
	{"newFont(false)", function() return G.newFont(false) end},
	{"newFont(20)", function() return G.newFont(20) end},
	{"newFont(8.9)", function() return G.newFont(8.9) end},
}
for _, form in ipairs(forms) do
	local font = form[2]()
	print(form[1], font:type(), height(font), font:getWidth("Hello"))
end

-- setFont with a number makes a new default font current; with a Font it
-- makes that font current and ignores the size.
G.setFont(30)
print("setFont(30)", height(G.getFont()))
local twenty = G.newFont(20)
twenty:setLineHeight(1.25)
G.setFont(twenty, 99)
print("setFont(font, 99)", height(G.getFont()))
G.setFont()
print("setFont()", height(G.getFont()))
G.setFont1(twenty, 5)
print("setFont1(font, 5)", height(G.getFont()))

-- printf with a font set leaves it current.
G.setFont(twenty)
G.printf("text", 0, 0, 10)
print("printf keeps the font", height(G.getFont()))

kivo.event.push("q")
