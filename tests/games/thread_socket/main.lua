-- The socket library on a worker: an echo server there, its client here.
local socket = require("socket")
local main = kivo.thread.getThread()
local server = kivo.thread.newThread("server", "server.lua")
server:start()
local port = main:demand("port")
print("port is a number", type(port) == "number" and port > 0)
local client = assert(socket.connect("127.0.0.1", port))
client:settimeout(10)
for _, line in ipairs({"hello", "", "third line", string.rep("x", 5000)}) do
	client:send(line .. "\n")
	local back = client:receive("*l")
	print("echo", #line, back == line)
end
client:send("bye\n")
print("served", main:demand("served"))
print("closed", client:receive("*l"))
client:close()
server:wait()
print("error", server:receive("error"))

function kivo.run()
end
