-- newScreenshot: the screen as it is now in new image data, each level of
-- the 16-bit screen widened to 8 bits by repeating its bits, alpha 255.

local G = kivo.graphics

local function pixel(shot, x, y)
	return table.concat({shot:getPixel(x, y)}, ",")
end

-- A level of the given number of bits widened to 8 by bit repetition.
local function widened(level, bits)
	local wide, filled = 0, 0
	while filled < 8 do
		local shift = 8 - filled - bits
		if shift >= 0 then
			wide = wide + level * 2 ^ shift
		else
			wide = wide + math.floor(level / 2 ^ -shift)
		end
		filled = filled + bits
	end
	return wide
end

function kivo.run()
	local backgrounds = {
		{255, 255, 255}, {0, 0, 0}, {8, 4, 8}, {7, 3, 7}, {132, 130, 132}, {200, 100, 50}, {300, -1, 256},
	}
	for _, c in ipairs(backgrounds) do
		G.setBackgroundColor(unpack(c))
		G.clear()
		print("background " .. table.concat(c, ",") .. ": " .. pixel(G.newScreenshot(), 5, 5))
	end

	-- Every 5-bit red and blue level and every 6-bit green level, one column
	-- each.
	G.setBackgroundColor(0, 0, 0)
	G.clear()
	for level = 0, 63 do
		G.setColor(level * 8, level * 4, level * 8)
		G.rectangle("fill", level, 0, 0, 9)
	end
	local shot = G.newScreenshot()
	local reds, greens, blues, opaque = true, true, true, true
	for level = 0, 63 do
		for y = 0, 9 do
			local r, g, b, a = shot:getPixel(level, y)
			reds = reds and r == widened(level % 32, 5)
			greens = greens and g == widened(level, 6)
			blues = blues and b == widened(level % 32, 5)
			opaque = opaque and a == 255
		end
	end
	print("every level widened by repeating its bits: red " .. tostring(reds) .. ", green " .. tostring(greens)
		.. ", blue " .. tostring(blues) .. "; alpha 255: " .. tostring(opaque))

	print("screenshot: " .. shot:type() .. " " .. shot:getWidth() .. "x" .. shot:getHeight() .. ", corner "
		.. pixel(shot, 319, 239))

	-- The screenshot is a copy: later drawing leaves it alone. Drawn back as
	-- an image it gives the same screen again.
	G.setColor(255, 255, 255)
	G.rectangle("fill", 0, 0, 100, 100)
	print("after drawing on the screen, the screenshot still holds " .. pixel(shot, 20, 5))
	G.clear()
	G.draw(G.newImage(shot), 0, 0)
	local again = G.newScreenshot()
	local same = true
	for y = 0, 239 do
		for x = 0, 319 do
			same = same and pixel(again, x, y) == pixel(shot, x, y)
		end
	end
	print("the screenshot drawn back gives the same screen: " .. tostring(same))
end
