-- The spellings of the same draw: a missing number, nil and the number
-- itself are alike; numeric strings count as their numbers, "0" too; a
-- value of another type is refused at its own position. Each form is drawn
-- on a clear screen and its screenshot compared with the plain form's.

local G = kivo.graphics

local fixtures = require("fixtures")
local image = fixtures.sixColourImage()

local function shot(f)
	G.setBackgroundColor(0, 0, 0)
	G.clear()
	local ok, err = pcall(f)
	if not ok then
		return "error " .. err
	end
	return G.newScreenshot():getString()
end

function kivo.run()
	local groups = {
		{"plain at the corner", function() G.draw(image) end, {
			{"nil", function() G.draw(image, nil, nil, nil, nil, nil, nil, nil) end},
			{"zeros", function() G.draw(image, 0, 0, 0, 1, 1, 0, 0) end},
			{"strings", function() G.draw(image, "0", "0", "0", "1", "1", "0", "0") end},
		}},
		{"turned and scaled", function() G.draw(image, 30, 20, 0.5, 2, 2, 3, 1) end, {
			{"sy from sx", function() G.draw(image, 30, 20, 0.5, 2, nil, 3, 1) end},
			{"strings", function() G.draw(image, "30", "20", "0.5", "2", "2", "3", "1") end},
			{"hex string", function() G.draw(image, "0x1e", 20, 0.5, 2, 2, 3, 1) end},
		}},
		{"drawq", function() G.drawq(image, G.newQuad(0, 0, 2, 2, 3, 2), 10, 10) end, {
			{"strings", function() G.drawq(image, G.newQuad(0, 0, 2, 2, 3, 2), "10", "10", "0", nil, nil, "0") end},
		}},
	}
	for _, group in ipairs(groups) do
		local expected = shot(group[2])
		for _, form in ipairs(group[3]) do
			local got = shot(form[2])
			print(group[1] .. ", " .. form[1] .. ": " .. (got == expected and "same" or got:sub(1, 80)))
		end
	end
	for _, bad in ipairs({
		{"'0x'", function() G.draw(image, 0, "0x") end},
		{"false at 8", function() G.draw(image, 0, 0, 0, 1, 1, 0, false) end},
		{"'' at 5", function() G.draw(image, 0, 0, 0, "") end},
		{"{} at 3 of drawq", function() G.drawq(image, G.newQuad(0, 0, 1, 1, 1, 1), {}, 0) end},
	}) do
		print(bad[1] .. ": " .. shot(bad[2]))
	end
end
