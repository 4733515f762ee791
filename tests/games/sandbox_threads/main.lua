-- Four worker threads and the main state save at the same moment, the
-- first writes of the game; each counts its writes that succeeded.
local writers = {}
for i = 1, 4 do
	writers[i] = kivo.thread.newThread("writer" .. i, "writer.lua")
	writers[i]:start()
end
for _, writer in ipairs(writers) do
	writer:send("go", true)
end
local written = 0
for i = 1, 200 do
	if pcall(kivo.filesystem.write, "main_" .. i .. ".txt", "x") then
		written = written + 1
	end
end
local main = kivo.thread.getThread()
for _, writer in ipairs(writers) do
	written = written + main:demand(writer:getName())
	writer:wait()
end
print("written", written)

function kivo.run()
end
