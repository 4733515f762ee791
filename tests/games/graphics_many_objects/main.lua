-- Thousands of fonts and images are made and all of them live until the
-- game ends; releasing them at the exit takes a moment, not minutes.

local G = kivo.graphics
G.setMode(320, 240)

local glyphs = kivo.image.newImageData(8, 2)
for x = 0, 7 do
	glyphs:setPixel(x, 0, 255, 255, 0, 255)
end
for x = 1, 7, 3 do
	glyphs:setPixel(x, 0, 255, 255, 0, 255)
end

local keep = {}
for i = 1, 1000 do
	keep[#keep + 1] = G.newImageFont(glyphs, "ab")
end
local data = kivo.image.newImageData(4, 4)
for i = 1, 3000 do
	keep[#keep + 1] = G.newImage(data)
end
print("made " .. #keep)
G.setFont(keep[1])
G.print("ab", 0, 0)

function kivo.update()
	kivo.event.push("q")
end
