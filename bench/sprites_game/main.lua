-- A small game's frame for counting instructions on the handheld's
-- processor (bench/armel_instructions.sh): through the ordinary main loop,
-- 50 half-transparent 32x32 sprites drawn at places that move each frame,
-- and one line of text in the default font.

local G = kivo.graphics

local SPRITES = 50
local TEXT_LINE = "Score 004250   Lives 3   Stage 12   0:42"

-- kivo_bench's draw positions: scattered over the screen, a few partly off
-- its edges.
local positions = {}
for i = 0, 96 do
	local n = (i * 2654435761) % 4294967296
	positions[i] = {math.floor(n / 256) % 312 - 8, math.floor(n / 1048576) % 232 - 8}
end

local sprite
local frame = 0

function kivo.load()
	local data = kivo.image.newImageData(32, 32)
	data:mapPixel(function(x, y)
		return (x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256, 128
	end)
	sprite = G.newImage(data)
end

function kivo.draw()
	for k = 0, SPRITES - 1 do
		local p = positions[(k * 13 + frame) % 97]
		G.draw(sprite, p[1], p[2])
	end
	G.print(TEXT_LINE, 4, 2)
	frame = frame + 1
end
