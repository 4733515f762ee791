-- Images from every kind of source (a picture file by name, a File, a
-- FileData, ImageData), drawn and read back from a screenshot, and the
-- errors of sources that are no picture.

local G = kivo.graphics

local function row(shot, y, x1, x2)
	local pixels = {}
	for x = x1, x2 do
		table.insert(pixels, table.concat({shot:getPixel(x, y)}, ","))
	end
	return table.concat(pixels, " ")
end

local fixtures = require("fixtures")
local try = fixtures.try

function kivo.run()
	local sources = {
		{"file name", function() return "sprite.png" end},
		{"File", function() return kivo.filesystem.newFile("sprite.png") end},
		{"FileData", function() return kivo.filesystem.newFileData((kivo.filesystem.read("sprite.png")), "sprite.png") end},
		{"ImageData", function() return kivo.image.newImageData("sprite.png") end},
	}
	-- The sprite is drawn at (1, 1) on black: the half-transparent white
	-- pixel blends to half grey, the transparent one leaves black.
	for _, source in ipairs(sources) do
		G.clear()
		local image = G.newImage(source[2]())
		print(source[1] .. ": " .. image:type() .. " " .. image:getWidth() .. "x" .. image:getHeight()
			.. ", Drawable " .. tostring(image:typeOf("Drawable")))
		G.draw(image, 1, 1)
		local shot = G.newScreenshot()
		for y = 0, 3 do
			print("  " .. row(shot, y, 0, 4))
		end
	end

	-- The image keeps the pixels it was made with, and is never tinted by
	-- the drawing colour.
	local data = kivo.image.newImageData(1, 1)
	data:setPixel(0, 0, 255, 0, 0, 255)
	local image = G.newImage(data)
	data:setPixel(0, 0, 0, 255, 0, 255)
	G.setColor(0, 0, 255, 100)
	G.clear()
	G.draw(image, 0, 0)
	print("later setPixel and setColor: " .. row(G.newScreenshot(), 0, 0, 0))

	try("newImage('missing.png')", function() G.newImage("missing.png") end)
	try("newImage('notapicture.txt')", function() G.newImage("notapicture.txt") end)
	try("newImage(FileData of text)", function() G.newImage(kivo.filesystem.newFileData("abc", "x.png")) end)
	try("newImage()", function() G.newImage() end)
	try("newImage({})", function() G.newImage({}) end)
	try("newImage(true)", function() G.newImage(true) end)
	try("newImage(quad)", function() G.newImage(G.newQuad(0, 0, 1, 1, 1, 1)) end)
	try("image.getWidth(quad)", function() image.getWidth(G.newQuad(0, 0, 1, 1, 1, 1)) end)
end
