-- getColor and getBackgroundColor give the colours as last set, after the
-- same conversion setColor and setBackgroundColor make.

local G = kivo.graphics

local function show(label, ...)
	print(label .. ": " .. table.concat({...}, " "))
end

show("initial colour", G.getColor())
show("initial background", G.getBackgroundColor())
for _, case in ipairs({
	{"setColor(10, 20, 30)", {10, 20, 30}},
	{"setColor(10, 20, 30, 40)", {10, 20, 30, 40}},
	{"setColor(256, -1, 12.9, 300)", {256, -1, 12.9, 300}},
	{"setColor({1, 2, 3, 4})", {{1, 2, 3, 4}}},
	{"setColor({5, 6, 7})", {{5, 6, 7}}},
}) do
	G.setColor(unpack(case[2]))
	show(case[1], G.getColor())
end
for _, case in ipairs({
	{"setBackgroundColor(9, 8, 7)", {9, 8, 7}},
	{"setBackgroundColor(511, -2, 3.5)", {511, -2, 3.5}},
	{"setBackgroundColor({4, 5, 6})", {{4, 5, 6}}},
}) do
	G.setBackgroundColor(unpack(case[2]))
	show(case[1], G.getBackgroundColor())
end
-- A refused colour changes nothing.
pcall(G.setColor, 1, 2)
show("after a refused setColor", G.getColor())
kivo.event.quit()
