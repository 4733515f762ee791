-- File data from strings, plain and base64, and the Data methods.
local fs = kivo.filesystem

local cases = {
	{ "plain", "abc", "a.txt" },
	{ "embedded zero", "a\0b", "zero.bin" },
	{ "base64", "YWJj", "b.txt", "base64" },
	{ "base64 with break", "YW\nJj", "b.txt", "base64" },
	{ "base64 one byte padded", "YQ==", "c", "base64" },
	{ "base64 two extra", "YWJjZA", "d", "base64" },
	{ "base64 three extra", "YWJjZGU", "e", "base64" },
	{ "base64 stops at zero", "YWJj\0ZGVm", "f", "base64" },
	{ "explicit file decoder", "xyz", "archive.tar.gz", "file" },
	{ "number contents", 42, 7 },
}

for _, case in ipairs(cases) do
	local d = fs.newFileData(case[2], case[3], case[4])
	local bytes = fs.write("out.bin", d) and fs.read("out.bin") or "?"
	print(case[1], d:getSize(), string.format("%q", bytes), d:getFilename(),
		"[" .. d:getExtension() .. "]", type(d:getPointer()))
end

local d = fs.newFileData("abc", "noext")
print("types", d:type(), d:typeOf("FileData"), d:typeOf("Data"), d:typeOf("Object"),
	d:typeOf("File"), d:typeOf("Nonsense"), d:typeOf("Invalid"))
local f = fs.newFile("x")
print("file types", f:typeOf("File"), f:typeOf("Data"), f:typeOf("Object"))

-- Methods check their object's type.
print("getSize of a file", pcall(d.getSize, f))
print("getSize of a number", pcall(d.getSize, 5))
print("getFilename of a file", pcall(d.getFilename, f))
print("file method on data", pcall(f.tell, d))
print("light userdata", pcall(d.getSize, d:getPointer()))

function kivo.run()
end
