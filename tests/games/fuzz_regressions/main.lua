-- Faults the API fuzzer found, each as the smallest game that showed it.
local function outcome(f)
	local ok, err = pcall(f)
	if ok then
		return "ok"
	end
	return "error " .. tostring(err):gsub("^[^:]*:%d+: ", "")
end

-- A mapPixel function that releases the image data it maps: the mapping
-- finishes on pixels that stay alive, and the handle is released after.
do
	local data = kivo.image.newImageData(3, 2)
	local visited = 0
	print("mapPixel releasing its image data", outcome(function()
		data:mapPixel(function(x, y)
			visited = visited + 1
			if visited == 1 then
				data:__gc()
				collectgarbage("collect")
			end
			return x, y, 7, 255
		end)
	end), visited)
	print("afterwards", outcome(function() return data:getWidth() end))
end

kivo.event.push("q")
