-- The chat bot, on a thread of its own: a TCP server on the loopback
-- interface that answers each line it gets. It tells the main state its
-- port through the main thread's slot "port" and ends on "bye", when the
-- other side closes, or when the main state sets its own slot "stop".
-- Every wait has a timeout, so the thread never hangs.
local socket = require("socket")

local main = kivo.thread.getThread("main")
local self = kivo.thread.getThread()

local server = assert(socket.bind("127.0.0.1", 0))
local _, port = server:getsockname()
main:send("port", port)

server:settimeout(5)
local peer = assert(server:accept())
server:close()
peer:settimeout(0.5)

local ANSWERS = {
	{ "hello", "Hello yourself! This line came back over a real socket." },
	{ "how", "Fine, thanks: I run in my own Lua state, on my own thread." },
	{ "port", "I listen on 127.0.0.1 port " .. port .. ", picked by the system." },
	{ "why", "Because games talk to servers, and a bot is a friendly server." },
}

local function answer(line)
	local lower = line:lower()
	for _, a in ipairs(ANSWERS) do
		if lower:find(a[1], 1, true) then
			return a[2]
		end
	end
	local words = select(2, line:gsub("%S+", ""))
	return ("%d word%s, %d letters. Tell me more!"):format(words, words == 1 and "" or "s", #line)
end

peer:send("Hi! I am the bot on the other end of this socket.\n")
while not self:receive("stop") do
	local line, err = peer:receive("*l")
	if line == "bye" or err == "closed" then
		break
	elseif line then
		peer:send(answer(line) .. "\n")
	end
end
peer:close()
