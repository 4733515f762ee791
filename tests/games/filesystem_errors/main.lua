-- The filesystem's errors as a game sees them. This game has no identity
-- (its conf sets none and the boot's is taken away below).
local fs = kivo.filesystem

local cases = {
	{ "read missing", fs.read, "missing.txt" },
	{ "read no name", fs.read, {} },
	{ "write no data", fs.write, "a.txt" },
	{ "write nil data", fs.write, "a.txt", nil },
	{ "write no name", fs.write, {}, "x" },
	{ "write bad data", fs.write, "a.txt", {} },
	{ "enumerate none", fs.enumerate },
	{ "enumerate two", fs.enumerate, "a", "b" },
	{ "enumerate number", fs.enumerate, 5 },
	{ "lines missing", fs.lines, "missing.txt" },
	{ "lines no name", fs.lines, true },
	{ "load missing", fs.load, "missing.lua" },
	{ "load no name", fs.load, {} },
	{ "load two", fs.load, "a", "b" },
	{ "load syntax", fs.load, "broken.lua" },
	{ "newFileData no string", fs.newFileData, {}, "x" },
	{ "newFileData decoder", fs.newFileData, "abc", "x", "hex" },
	{ "setSource again", fs.setSource, "." },
	{ "setIdentity empty", fs.setIdentity, "" },
	{ "setIdentity dot", fs.setIdentity, "." },
	{ "setIdentity dotdot", fs.setIdentity, ".." },
	{ "setIdentity slash", fs.setIdentity, "a/b" },
	{ "setIdentity backslash", fs.setIdentity, "a\\b" },
	{ "init again", fs.init, "/nonexistent" },
}

for _, case in ipairs(cases) do
	local ok, err = pcall(case[2], select(3, unpack(case)))
	print(case[1], ok, err)
end

-- Messages end at their last word: the error screen and standard output
-- show them as they are, so a trailing line feed would show as a blank line.
local endings = {
	{ "load syntax", fs.load, "broken.lua" },
	{ "File:lines not open", function() return fs.newFile("broken.lua"):lines() end },
	{ "require syntax", require, "broken" },
	{ "require missing", require, "missing" },
}

for _, case in ipairs(endings) do
	local ok, err = pcall(case[2], case[3])
	print(case[1], ok, string.sub(err, -1) == "\n" and "ends with a line feed" or "ends at its last word")
end

function kivo.run()
end
