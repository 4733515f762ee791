-- Untransformed draws: the corner is the position minus the origin,
-- truncated toward zero and cut to 16 bits; the screen clips. Each case
-- prints where the screenshot shows the image's pixels.

local G = kivo.graphics

local fixtures = require("fixtures")
local image, names = fixtures.sixColourImage()

-- Every image pixel seen on the screen, as "name@x,y", in reading order.
local function seen()
	local found = {}
	fixtures.eachNamedPixel(names, function(name, x, y)
		table.insert(found, name .. "@" .. x .. "," .. y)
	end)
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
