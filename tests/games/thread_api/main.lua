-- The thread API as a game sees it: the main thread, names, every kind of
-- value through the slots, and threads made from each kind of source.
local main = kivo.thread.getThread()
print("current", main:getName(), main:type(), main:typeOf("Thread"))
main:start()
main:wait()
main:kill()
print("main unchanged", main:getName())
print("same main", kivo.thread.getThread("main"):getName())
print("unknown", kivo.thread.getThread("nobody"))

local function try(f, ...)
	local ok, err = pcall(f, ...)
	print(ok, err)
end
local code = kivo.filesystem.newFileData("x = 1", "x.lua")
try(kivo.thread.newThread, "main", code)

-- Values kept in main's own slots.
print("-- slots")
local cases = {
	{"number", 1.5}, {"numeric string", "42"}, {"hex string", "0x10"},
	{"string", "4x"}, {"empty", ""}, {"zero byte", "ab\0cd"},
	{"true", true}, {"false", false},
}
for _, c in ipairs(cases) do
	main:send("v", c[2])
	local got = main:receive("v")
	print(c[1], type(got), type(got) == "string" and string.format("%q", got) or got)
end
main:send("p", "kept")
print("peek", main:peek("p"), main:peek("p"), main:receive("p"), main:receive("p"))
main:send("r", 1)
main:send("r", 2)
print("replaced", main:receive("r"), main:receive("r"))
print("empty slot", main:receive("none"), main:peek("none"))
print("refused")
local socket = require("socket")
local tcp = socket.tcp()
for _, v in ipairs({{"function", print}, {"nil", nil}, {"socket", tcp}, {"table of a function", {print}}}) do
	local ok, err = pcall(main.send, main, "x", v[2])
	print(v[1], ok, err)
end
tcp:close()
local data = kivo.image.newImageData(2, 2)
data:__gc()
try(main.send, main, "x", data)

local image = kivo.graphics.newImage(kivo.image.newImageData(3, 4))
main:send("image", image)
local got = main:receive("image")
print("image", got:type(), got:typeOf("Drawable"), got:getWidth(), got:getHeight(), main:receive("image"))
main:send("thread", main)
print("thread", main:receive("thread"):getName())

-- Workers from a file name, a File and file data.
print("-- workers")
local sources = {
	{"from name", "worker.lua"},
	{"from file", kivo.filesystem.newFile("worker.lua")},
	{"from data", kivo.filesystem.newFileData(kivo.filesystem.read("worker.lua"), "worker.lua")},
}
for _, s in ipairs(sources) do
	local t = kivo.thread.newThread(s[1], s[2])
	print(s[1], t:getName(), kivo.thread.getThreads()[s[1]]:getName())
	t:start()
	for _, v in ipairs({7, "seven", true, image}) do
		t:send("in", v)
		local back = main:demand("out")
		if type(back) == "userdata" then
			back = back:type() .. " " .. back:getWidth()
		end
		io.write(tostring(back), " ")
	end
	t:send("in", false)
	print(main:demand("name"), main:demand("graphics"))
	t:wait()
end
-- Once every handle is gone, the names are free again.
sources = nil
collectgarbage()
collectgarbage()
local names = {}
for name in pairs(kivo.thread.getThreads()) do
	names[#names + 1] = name
end
table.sort(names)
print("threads", table.concat(names, " "))
print("reused", kivo.thread.newThread("from name", code):getName())
try(kivo.thread.newThread, "missing", "missing.lua")
try(kivo.thread.newThread, "bad", 12)
try(kivo.thread.newThread, "bad", image)

function kivo.run()
end
