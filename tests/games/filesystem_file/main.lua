-- File objects: modes, reading, writing, seeking.
local fs = kivo.filesystem

local f = fs.newFile("notes.txt")
print("new", f:type(), tostring(f), f:eof(), f:tell(), f:close())
print("open missing", pcall(f.open, f, "r"))
print("bad mode", pcall(f.open, f, "x"))
print("write closed", pcall(f.write, f, "x"))

print("open w", f:open("w"))
print("write", f:write("hello world"), f:write("!!", 1), f:write(fs.newFileData("[data]", "d"), 3))
print("write bad", pcall(f.write, f, {}))
print("close", f:close(), f:close())

print("size closed", f:getSize(), f:tell())
print("read closed", f:read())
print("open r", f:open("r"), f:open("r"))
print("read 5", f:read(5))
print("tell", f:tell(), f:eof())
print("read rest", f:read())
print("eof", f:eof())
print("seek", f:seek(6), f:read(5))
print("seek negative", f:seek(-1))
print("seek beyond", f:seek(1000))
print("close", f:close())
print("seek closed", f:seek(0))
print("lines closed", pcall(f.lines, f))
print("lines not a file", pcall(f.lines, {}))

f:open("a")
f:write("+more")
f:close()
print("appended", fs.read("notes.txt"))

print("open c", f:open("c"))

function kivo.run()
end
