-- Quads: drawq draws the viewport's cell of the image, mirrored as the quad
-- is flipped, and turns and scales that cell alone; parts of a viewport
-- outside the image stay empty. Each case prints a grid of the screen: every
-- pixel names the image pixel it shows (column and row in hex), or "..".

local G = kivo.graphics

-- An 8x4 sheet of two 4x4 cells; each pixel's colour names it and survives
-- the 16-bit screen: red holds its column, green its row, blue is full.
local sheetData = kivo.image.newImageData(8, 4)
sheetData:mapPixel(function(x, y) return x * 8, y * 4, 255, 255 end)
local sheet = G.newImage(sheetData)

local function grid(x0, y0, w, h)
	local shot = G.newScreenshot()
	local lines = {}
	for y = y0, y0 + h - 1 do
		local cells = {}
		for x = x0, x0 + w - 1 do
			local r, g, b = shot:getPixel(x, y)
			if b == 255 then
				table.insert(cells, string.format("%x%x", math.floor(r / 8), math.floor(g / 4)))
			else
				table.insert(cells, "..")
			end
		end
		table.insert(lines, "  " .. table.concat(cells, " "))
	end
	return table.concat(lines, "\n")
end

local function show(label, draw, w, h)
	G.clear()
	draw()
	print(label)
	print(grid(0, 0, w or 6, h or 6))
end

function kivo.run()
	local q = G.newQuad(4, 0, 4, 4, 8, 4)
	print("viewport: " .. table.concat({q:getViewport()}, ", "))
	show("second cell at (1, 1)", function() G.drawq(sheet, q, 1, 1) end)
	show("origin (1, 1) at (1, 1)", function() G.drawq(sheet, q, 1, 1, 0, 1, 1, 1, 1) end)

	q:flip(true, false)
	print("after flip(true, false), viewport: " .. table.concat({q:getViewport()}, ", "))
	show("mirrored across x", function() G.drawq(sheet, q, 1, 1) end)
	q:flip(true, false)
	show("flipped back", function() G.drawq(sheet, q, 1, 1) end)
	q:flip(false, true)
	show("mirrored across y", function() G.drawq(sheet, q, 1, 1) end)
	q:flip(true)
	show("mirrored both ways", function() G.drawq(sheet, q, 1, 1) end)
	q:setViewport(4, 0, 4, 4)
	show("setViewport undoes the flips", function() G.drawq(sheet, q, 1, 1) end)
	q:flip()
	show("flip() with no arguments changes nothing", function() G.drawq(sheet, q, 1, 1) end)

	show("quarter turn about the cell's centre at (3, 3)", function() G.drawq(sheet, q, 3, 3, math.pi / 2, 1, 1, 2, 2) end)
	show("cell scaled by 2", function() G.drawq(sheet, q, 0, 0, 0, 2) end, 9, 9)
	q:flip(true, false)
	show("mirrored cell scaled by 2", function() G.drawq(sheet, q, 0, 0, 0, 2) end, 9, 9)
	show("mirrored cell, quarter turn about its centre at (3, 3)", function() G.drawq(sheet, q, 3, 3, math.pi / 2, 1, 1, 2, 2) end)

	local edge = G.newQuad(6, -2, 4, 4, 8, 4)
	show("viewport (6, -2, 4, 4) over the corner", function() G.drawq(sheet, edge, 1, 1) end)
	show("the same, scaled by 1 through a turn of 2 pi", function() G.drawq(sheet, edge, 1, 1, 2 * math.pi) end)
	edge:flip(true, false)
	show("the same, mirrored within the viewport", function() G.drawq(sheet, edge, 1, 1) end)

	local outside = G.newQuad(20, 0, 4, 4, 8, 4)
	show("viewport outside the image", function() G.drawq(sheet, outside, 1, 1) end)
	outside:flip(true, true)
	show("viewport outside the image, mirrored and turned", function() G.drawq(sheet, outside, 1, 1, 1) end)

	local small = kivo.image.newImageData(2, 2)
	small:mapPixel(function(x, y) return x * 8, y * 4, 255, 255 end)
	local whole = G.newQuad(0, 0, 4, 4, 2, 2)
	show("a quad larger than another image", function() G.drawq(G.newImage(small), whole, 1, 1) end)
end
