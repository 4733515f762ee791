-- Given a canvas from the main state: its size can be read here, its pixels
-- only on the main thread.
require("kivo.graphics")
local me = kivo.thread.getThread()
local canvas = me:receive("canvas")
local lines = {}
for _, call in ipairs({
	{"getWidth", function() return canvas:getWidth() end},
	{"clear", function() canvas:clear(1, 2, 3) end},
	{"getImageData", function() canvas:getImageData() end},
	{"kivo.graphics.setCanvas", function() kivo.graphics.setCanvas(canvas) end},
}) do
	local ok, result = pcall(call[2])
	table.insert(lines, "worker " .. call[1] .. ": " .. (ok and "-> " .. tostring(result) or tostring(result):gsub("^[^:]*:%d+: ", "")))
end
kivo.thread.getThread("main"):send("result", table.concat(lines, "\n"))
