-- The socket library loads from the executable alone: no file on the Lua
-- search paths is used.
package.path = ""
package.cpath = ""

local socket = require("socket")
print("socket", type(socket), socket._VERSION, type(socket.tcp), type(socket.bind))
print("mime", require("mime")._VERSION, (require("mime").b64("abc")))
print("ltn12", type(require("ltn12").pump.all))
print("url", require("socket.url").escape("a b"))
print("headers", type(require("socket.headers").canonic))
print("http", type(require("socket.http").request))
print("smtp", type(require("socket.smtp").send))
print("ftp", type(require("socket.ftp").get))
print("tp", type(require("socket.tp").connect))
print("same table", require("socket") == socket, package.loaded["socket.http"] == require("socket.http"))

-- A loopback round trip through the native core.
local server = assert(socket.bind("127.0.0.1", 0))
local _, port = server:getsockname()
local client = assert(socket.connect("127.0.0.1", port))
local peer = server:accept()
client:send("ping\n")
print("loopback", (peer:receive("*l")))
client:close()
peer:close()
server:close()

function kivo.run()
end
