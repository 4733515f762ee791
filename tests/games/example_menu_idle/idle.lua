-- Runs the example's load, then 1000 updates of 0.1 s with no key
-- pressed, counting the calls that would end the game.
local quits = 0
kivo.event.quit = function()
	quits = quits + 1
end
assert(loadstring(kivo.filesystem.read("example.lua"), "example.lua"))()
kivo.load()
for _ = 1, 1000 do
	kivo.update(0.1)
end
print("quit calls after 100 s alone", quits)

function kivo.run()
end
