-- A screenshot saved as a picture file: encoded as BMP and TGA, written to
-- the save folder, read back and decoded to the same pixels.

local G = kivo.graphics

function kivo.run()
	-- A screen of many colours: a gradient of shapes and a half-transparent
	-- image over them.
	G.clear()
	for i = 0, 31 do
		G.setColor(i * 8, 255 - i * 8, (i * 37) % 256)
		G.rectangle("fill", i * 10, 0, 9, 239)
	end
	local data = kivo.image.newImageData(64, 64)
	data:mapPixel(function(x, y) return x * 4, y * 4, 128, (x + y) * 2 end)
	G.draw(G.newImage(data), 100, 80, 0.5, 1.5)
	local shot = G.newScreenshot()

	for _, format in ipairs({"bmp", "tga"}) do
		local encoded = shot:encode(format)
		local name = "shot." .. format
		print(format .. ": " .. encoded:type() .. " of format " .. encoded:getFormat() .. ", " .. encoded:getSize() .. " bytes")
		print("  written: " .. tostring(kivo.filesystem.write(name, encoded)))
		local back = kivo.image.newImageData(name)
		local same = back:getWidth() == shot:getWidth() and back:getHeight() == shot:getHeight()
		for y = 0, shot:getHeight() - 1 do
			for x = 0, shot:getWidth() - 1 do
				local r1, g1, b1, a1 = shot:getPixel(x, y)
				local r2, g2, b2, a2 = back:getPixel(x, y)
				same = same and r1 == r2 and g1 == g2 and b1 == b2 and a1 == a2
			end
		end
		print("  decoded again, the same " .. back:getWidth() .. "x" .. back:getHeight() .. " pixels: " .. tostring(same))
	end
end
