-- A TCP echo server on the loopback interface: tells main its port, echoes
-- lines until "bye", then closes.
local socket = require("socket")
local main = kivo.thread.getThread("main")
local server = assert(socket.bind("127.0.0.1", 0))
local _, port = server:getsockname()
server:settimeout(10)
-- The socket library gives the port as a string; strings arrive as strings.
main:send("port", tonumber(port))
local client = assert(server:accept())
client:settimeout(10)
local lines = 0
while true do
	local line, err = client:receive("*l")
	if not line then
		error("receive: " .. err)
	end
	if line == "bye" then
		break
	end
	lines = lines + 1
	client:send(line .. "\n")
end
client:close()
server:close()
main:send("served", lines)
