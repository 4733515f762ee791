-- Waits for "go", then makes its share of the writes.
require("kivo.filesystem")
local me = kivo.thread.getThread()
me:demand("go")
local written = 0
for i = 1, 200 do
	if pcall(kivo.filesystem.write, me:getName() .. "_" .. i .. ".txt", "x") then
		written = written + 1
	end
end
kivo.thread.getThread("main"):send(me:getName(), written)
