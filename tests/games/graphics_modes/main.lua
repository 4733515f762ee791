-- Mode checks and changes, the mode list and the caption.

local G = kivo.graphics

local fixtures = require("fixtures")
local try = fixtures.tryValues
local function size()
	return G.getWidth() .. "x" .. G.getHeight() .. " " .. tostring(G.isCreated())
end

try("checkMode(320, 240)", function() return G.checkMode(320, 240) end)
try("checkMode(320, 240, false)", function() return G.checkMode(320, 240, false) end)
try("checkMode(-1, 240)", function() return G.checkMode(-1, 240) end)
try("checkMode(320)", function() return G.checkMode(320) end)
try("checkMode('wide', 240)", function() return G.checkMode("wide", 240) end)

-- SDL's dummy driver allows any size, so there is no list.
try("number of values from getModes()", function() return select("#", G.getModes()) end)

try("setMode(160, 120)", function() return G.setMode(160, 120) end)
print("  now " .. size())
try("setMode(320, 240, false, false, 4)", function() return G.setMode(320, 240, false, false, 4) end)
print("  now " .. size())
try("setMode(200, 150, 'no', 1, 0)", function() return G.setMode(200, 150, "no", 1, 0) end)
print("  now " .. size())
try("setMode(320, 240, false, true, 'x')", function() return G.setMode(320, 240, false, true, "x") end)
try("setMode(320)", function() return G.setMode(320) end)
print("  still " .. size())

-- A size that cannot be a screen changes nothing.
try("setMode(-1, 240)", function() return G.setMode(-1, 240) end)
print("  now " .. size())
try("clear and present", function() G.clear() G.present() end)
try("setMode(320, 240)", function() return G.setMode(320, 240) end)
print("  now " .. size())

try("getCaption()", function() return G.getCaption() end)
try("setCaption('Hello')", function() return G.setCaption("Hello") end)
try("getCaption()", function() return G.getCaption() end)
try("setCaption(42)", function() return G.setCaption(42) end)
try("getCaption()", function() return G.getCaption() end)
try("setCaption('')", function() return G.setCaption("") end)
try("getCaption()", function() return G.getCaption() end)
try("setCaption()", function() return G.setCaption() end)

function kivo.update()
	kivo.event.push("q")
end
