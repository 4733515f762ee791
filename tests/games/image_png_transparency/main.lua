-- PNG files with transparency (made with their expected pixels by
-- make_pictures.py) decode to the right RGBA, pixel by pixel.
for name in kivo.filesystem.lines("names.txt") do
	local d = kivo.image.newImageData("pictures/" .. name)
	local pixels = {}
	for y = 0, d:getHeight() - 1 do
		for x = 0, d:getWidth() - 1 do
			pixels[#pixels + 1] = table.concat({d:getPixel(x, y)}, ",")
		end
	end
	print(name, table.concat(pixels, " "))
end

function kivo.run()
end
