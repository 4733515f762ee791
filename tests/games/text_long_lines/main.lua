-- Wrapping a megabyte of text, as one word and as many short ones, takes
-- time in proportion to its length: the measurement and the drawing each
-- finish in a moment rather than rescanning the line for every character.

local G = kivo.graphics
G.setMode(320, 240)
local font = G.newFont(12)
G.setFont(font)

local megabyte = 1024 * 1024
local texts = {
	{"one word", string.rep("a", megabyte)},
	{"short words", string.rep("ab cd ", megabyte / 6)},
	{"a word after a line", "x y " .. string.rep("w", megabyte)},
}
for _, case in ipairs(texts) do
	local widest, lines = font:getWrap(case[2], 300)
	print(case[1] .. ": " .. #case[2] .. " bytes, widest " .. widest .. ", " .. lines .. " lines")
	G.printf(case[2], 0, 0, 300)
	G.printf(case[2], 0, 0, 300, "center")
end

function kivo.update()
	kivo.event.push("q")
end
