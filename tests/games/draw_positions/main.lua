-- Untransformed draws: the corner is the position minus the origin,
-- truncated toward zero and cut to 16 bits; the screen clips. Each case
-- prints where the screenshot shows the image's pixels.

local G = kivo.graphics

-- A 3x2 image of six opaque colours that the 16-bit screen keeps exactly,
-- named by letters.
local colours = {
	A = {255, 0, 0}, B = {0, 255, 0}, C = {0, 0, 255},
	D = {255, 255, 0}, E = {0, 255, 255}, F = {255, 0, 255},
}
local layout = {{"A", "B", "C"}, {"D", "E", "F"}}
local names = {}
local data = kivo.image.newImageData(3, 2)
for y, line in ipairs(layout) do
	for x, name in ipairs(line) do
		local c = colours[name]
		data:setPixel(x - 1, y - 1, c[1], c[2], c[3], 255)
		names[table.concat(c, ",")] = name
	end
end
local image = G.newImage(data)

-- Every image pixel seen on the screen, as "name@x,y", in reading order.
local function seen()
	local shot = G.newScreenshot()
	local found = {}
	for y = 0, shot:getHeight() - 1 do
		for x = 0, shot:getWidth() - 1 do
			local r, g, b = shot:getPixel(x, y)
			local name = names[r .. "," .. g .. "," .. b]
			if name then
				table.insert(found, name .. "@" .. x .. "," .. y)
			end
		end
	end
	return #found > 0 and table.concat(found, " ") or "nothing"
end

function kivo.run()
	local cases = {
		{"draw(image)", {}},
		{"draw(image, 10.7, 5.2)", {10.7, 5.2}},
		{"draw(image, -0.9, 3)", {-0.9, 3}},
		{"draw(image, -1.5, -1.5)", {-1.5, -1.5}},
		{"draw(image, 100, 100, 0, 1, 1, 8, 8)", {100, 100, 0, 1, 1, 8, 8}},
		{"draw(image, 50, 50, 0, 1, 1, -2.5, 1)", {50, 50, 0, 1, 1, -2.5, 1}},
		{"draw(image, 318, 239)", {318, 239}},
		{"draw(image, 40000, 3)", {40000, 3}},
		{"draw(image, 65546, 3)", {65546, 3}},
		{"draw(image, 0/0, 0)", {0 / 0, 0}},
		{"draw(image, 5, math.huge)", {5, math.huge}},
		{"draw(image, nil, 7)", {nil, 7}, 2},
	}
	for _, case in ipairs(cases) do
		G.clear()
		G.draw(image, unpack(case[2], 1, case[3] or #case[2]))
		print(case[1] .. ": " .. seen())
	end
end
