-- The argument forms of draw, drawq, newQuad and the Image and Quad methods,
-- and their exact errors.

local G = kivo.graphics

local fixtures = require("fixtures")
local try = fixtures.try

function kivo.run()
	local data = kivo.image.newImageData(4, 2)
	local image = G.newImage(data)
	local q = G.newQuad(0, 0, 2, 2, 4, 2)

	local calls = {
		{"draw(image)", function() G.draw(image) end},
		{"draw(image, 1, 2, 0.5, 2, nil, 1, 1)", function() G.draw(image, 1, 2, 0.5, 2, nil, 1, 1) end},
		{"draw(image, '3', '4')", function() G.draw(image, "3", "4") end},
		{"draw()", function() G.draw() end},
		{"draw(data)", function() G.draw(data) end},
		{"draw(q)", function() G.draw(q) end},
		{"draw('image')", function() G.draw("image") end},
		{"draw(image, 'x')", function() G.draw(image, "x") end},
		{"draw(image, 0, 0, {})", function() G.draw(image, 0, 0, {}) end},
		{"draw(image, 0, 0, 0, 1, 1, 0, true)", function() G.draw(image, 0, 0, 0, 1, 1, 0, true) end},
		{"draw(image, 0, 0, 0, 1e9)", function() G.draw(image, 0, 0, 0, 1e9) end},
		{"draw(image, 0, 0, 0/0, 2)", function() G.draw(image, 0, 0, 0 / 0, 2) end},
		{"drawq(image, q, 0, 0)", function() G.drawq(image, q, 0, 0) end},
		{"drawq(image, q, 0, 0, 1, 2, 3, 4, 5)", function() G.drawq(image, q, 0, 0, 1, 2, 3, 4, 5) end},
		{"drawq(image, q)", function() G.drawq(image, q) end},
		{"drawq(image, q, 0)", function() G.drawq(image, q, 0) end},
		{"drawq(image, q, 0, 0, 'r')", function() G.drawq(image, q, 0, 0, "r") end},
		{"drawq(image, image, 0, 0)", function() G.drawq(image, image, 0, 0) end},
		{"drawq(q, q, 0, 0)", function() G.drawq(q, q, 0, 0) end},
		{"drawq(image, nil, 0, 0)", function() G.drawq(image, nil, 0, 0) end},
		{"newQuad(0, 0, 1, 1, 1, 1)", function() G.newQuad(0, 0, 1, 1, 1, 1) end},
		{"newQuad(0, 0, 1, 1, 0, 0)", function() G.newQuad(0, 0, 1, 1, 0, 0) end},
		{"newQuad(0, 0, 1, 1, 1)", function() G.newQuad(0, 0, 1, 1, 1) end},
		{"newQuad('a', 0, 1, 1, 1, 1)", function() G.newQuad("a", 0, 1, 1, 1, 1) end},
		{"q:setViewport(1, 2, 3, 4)", function() q:setViewport(1, 2, 3, 4) print("  " .. table.concat({q:getViewport()}, ", ")) end},
		{"q:setViewport(1.9, -2.9, 3, 4)", function() q:setViewport(1.9, -2.9, 3, 4) print("  " .. table.concat({q:getViewport()}, ", ")) end},
		{"q:setViewport(1, 2, 3)", function() q:setViewport(1, 2, 3) end},
		{"q:flip(1, nil)", function() q:flip(1, nil) end},
		{"q.flip(image)", function() q.flip(image) end},
		{"q.getViewport()", function() q.getViewport() end},
		{"image:getWidth(), image:getHeight()", function() print("  " .. image:getWidth() .. " " .. image:getHeight()) end},
		{"image.getHeight(q)", function() image.getHeight(q) end},
		{"image.getWidth()", function() image.getWidth() end},
		{"type names", function() print("  " .. image:type() .. " " .. q:type() .. " " .. tostring(q:typeOf("Drawable"))) end},
	}
	for _, c in ipairs(calls) do
		try(c[1], c[2])
	end
end
