-- Engine handles stand up to what a game can hand them: other userdata,
-- finalisers called by hand, released objects, module entries.

local G = kivo.graphics

local function try(name, f, ...)
	local ok, result = pcall(f, ...)
	if ok then
		print(name, "ok", result)
	else
		print(name, (tostring(result):gsub('^%[string "[^"]*"%]:%d+: ', "")))
	end
end

-- A userdata of the game's own, one that copies an image's metatable, and a
-- file handle: none of them is an engine object.
local data = kivo.image.newImageData(2, 2)
local mimic = newproxy(true)
for k, v in pairs(getmetatable(data)) do
	getmetatable(mimic)[k] = v
end
local foreign = {
	{"proxy", newproxy()},
	{"mimic", mimic},
	{"file handle", io.stdout},
}
for _, case in ipairs(foreign) do
	local name, value = case[1], case[2]
	try("draw " .. name, G.draw, value, 0, 0)
	try("getWidth " .. name, data.getWidth, value)
	try("encode " .. name, data.encode, value, "bmp")
	try("newImage " .. name, G.newImage, value)
	try("__gc " .. name, getmetatable(data).__gc, value)
end

-- A finaliser called from Lua releases once; the handle then refuses every
-- method with a clear error, and a second call does nothing.
local image = G.newImage(data)
image:__gc()
image:__gc()
try("released getWidth", image.getWidth, image)
try("released draw", G.draw, image, 0, 0)
try("released type", function() return image:type() .. " " .. tostring(image:typeOf("Drawable")) end)
data:__gc()
try("released paste", kivo.image.newImageData(1, 1).paste, kivo.image.newImageData(1, 1), data, 0, 0)
try("released image source", G.newImage, data)

local font = G.newFont(10)
G.setFont(font)
font:__gc()
try("print with a released font", G.print, "text", 0, 0)
try("setFont1 with nothing", G.setFont1)

-- A module's entry cannot be finalised by the game, nor freed by dropping
-- the module registry.
try("module __gc", function() kivo._modules.graphics:__gc() end)
try("module metatable", function() return tostring(getmetatable(kivo._modules.graphics)) end)
kivo._modules = nil
collectgarbage()
collectgarbage()
try("graphics after dropping the registry", function()
	G.rectangle("fill", 0, 0, 4, 4)
	return G.getWidth()
end)
kivo.event.push("q")
