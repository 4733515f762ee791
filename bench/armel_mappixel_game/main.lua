-- The mapPixel case of bench/armel_examples.sh: what ImageData:mapPixel
-- costs per pixel, with a function that returns the pixel unchanged.
-- Frame 2 maps a 128x128 image data; frame 3 calls the same function from
-- a Lua loop as many times, with the same arguments; frame 4 does neither.
-- Frame 2 less frame 4 is mapPixel's cost, frame 3 less frame 4 the cost
-- of the function's calls from Lua alone; the rest of mapPixel's is the
-- engine's: pushing the six arguments, reading the four results, storing
-- the pixel.
local SIZE = 128
local frames = 0
local data = kivo.image.newImageData(SIZE, SIZE)

local function same(x, y, r, g, b, a)
	return r, g, b, a
end

function kivo.update()
	frames = frames + 1
	if frames == 2 then
		data:mapPixel(same)
	elseif frames == 3 then
		for x = 0, SIZE - 1 do
			for y = 0, SIZE - 1 do
				same(x, y, 0, 0, 0, 0)
			end
		end
	end
end

function kivo.draw()
	kivo.graphics.print("mapPixel " .. frames, 10, 10)
end
