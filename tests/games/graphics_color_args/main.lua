-- The argument forms of setColor and setBackgroundColor and their errors.
-- What they draw is checked pixel by pixel in the unit tests.

local G = kivo.graphics

local fixtures = require("fixtures")
local try = fixtures.try

try("setColor(300, -1, 0)", function() G.setColor(300, -1, 0) end)
try("setColor(1, 2, 3, 4)", function() G.setColor(1, 2, 3, 4) end)
try("setColor({10, 20, 30})", function() G.setColor({10, 20, 30}) end)
try("setColor({10, 20, 30, 40})", function() G.setColor({10, 20, 30, 40}) end)
try("setColor(1.5, 2.5, 3.5)", function() G.setColor(1.5, 2.5, 3.5) end)
try("setColor('1', '2', '3')", function() G.setColor("1", "2", "3") end)
try("setColor({10, 20})", function() G.setColor({10, 20}) end)
try("setColor({10, 20, 'blue'})", function() G.setColor({10, 20, "blue"}) end)
try("setColor({10, 20, 30, 'opaque'})", function() G.setColor({10, 20, 30, "opaque"}) end)
try("setColor({})", function() G.setColor({}) end)
try("setColor()", function() G.setColor() end)
try("setColor(1, 2)", function() G.setColor(1, 2) end)
try("setColor(1, 2, 3, 'x')", function() G.setColor(1, 2, 3, "x") end)
try("setColor('red')", function() G.setColor("red") end)

try("setBackgroundColor(1, 2, 3)", function() G.setBackgroundColor(1, 2, 3) end)
try("setBackgroundColor(1, 2, 3, 'ignored')", function() G.setBackgroundColor(1, 2, 3, "ignored") end)
try("setBackgroundColor({1, 2, 3})", function() G.setBackgroundColor({1, 2, 3}) end)
try("setBackgroundColor({1, 2, 3, 'ignored'})", function() G.setBackgroundColor({1, 2, 3, "ignored"}) end)
try("setBackgroundColor({1, 2})", function() G.setBackgroundColor({1, 2}) end)
try("setBackgroundColor()", function() G.setBackgroundColor() end)
try("setBackgroundColor(1, nil, 3)", function() G.setBackgroundColor(1, nil, 3) end)

function kivo.update()
	kivo.event.push("q")
end
