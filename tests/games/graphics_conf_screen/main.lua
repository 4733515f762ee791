-- The screen size and title come from conf.lua.
local G = kivo.graphics
print("screen " .. tostring(G.isCreated()) .. " " .. G.getWidth() .. "x" .. G.getHeight())
print("caption " .. tostring(G.getCaption()))
function kivo.update()
	kivo.event.push("q")
end
