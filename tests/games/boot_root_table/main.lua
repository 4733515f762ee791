-- The root table, the arg table and the preload table as a game sees them.
print("_version", kivo._version, type(kivo._version), kivo._version == math.floor(kivo._version))
print("_version_string", kivo._version_string)
print("_version_codename", kivo._version_codename)
print("_platform", kivo._platform)
print("_version_compat", #kivo._version_compat, kivo._version_compat[1])
print("_exe", kivo._exe)
print("require kivo", require("kivo"))

local keys = {}
for k in pairs(arg) do table.insert(keys, k) end
table.sort(keys)
for _, k in ipairs(keys) do
	if k == -2 then
		print("arg", k, type(arg[k]))
	elseif k ~= 1 then
		print("arg", k, arg[k])
	else
		print("arg", k, "the game")
	end
end

for _, name in ipairs({"socket.core", "mime.core", "socket", "socket.ftp", "socket.http", "ltn12",
		"mime", "socket.smtp", "socket.tp", "socket.url", "socket.headers", "kivo.filesystem"}) do
	print("preload", name, type(package.preload[name]))
end
for _, name in ipairs({"graphics", "audio", "timer", "event"}) do
	print("module before require", name, kivo[name])
end

-- No event module here to deliver a quit: end after the checks.
function kivo.run()
end
