-- A name or path holding a zero byte is refused, never cut at the zero: C
-- would see only "a.txt" of "a.txt\0.bak".
local fs = kivo.filesystem
fs.write("a.txt", "saved")
fs.mkdir("dir")

local name = "a.txt\0.bak"
local cases = {
	{ "setIdentity", fs.setIdentity, "other\0names" },
	{ "setSource", fs.setSource, ".\0" },
	{ "init", fs.init, "kivo\0" },
	{ "newFile", fs.newFile, name },
	{ "exists", fs.exists, name },
	{ "isFile", fs.isFile, name },
	{ "isDirectory", fs.isDirectory, "dir\0x" },
	{ "mkdir", fs.mkdir, "dir\0x" },
	{ "remove", fs.remove, name },
	{ "read", fs.read, name },
	{ "write", fs.write, name, "lost" },
	{ "enumerate", fs.enumerate, "dir\0x" },
	{ "lines", fs.lines, name },
	{ "load", fs.load, name },
	{ "newFileData name", fs.newFileData, "abc", name },
	{ "newFileData decoder", fs.newFileData, "YWJj", "b", "base64\0x" },
}

for _, case in ipairs(cases) do
	print(case[1], pcall(case[2], select(3, unpack(case))))
end

local file = fs.newFile("a.txt")
print("File:open", pcall(file.open, file, "r\0w"))
print("a.txt untouched", fs.read("a.txt"))
print("identity kept", (fs.getSaveDirectory():gsub(".*/", "")))
print("plain names work", fs.exists("a.txt"), fs.isDirectory("dir"))

function kivo.run()
end
