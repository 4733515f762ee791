-- Line iteration through kivo.filesystem.lines and File:lines.
local fs = kivo.filesystem

local long = string.rep("0123456789", 300)
local cases = {
	{ "crlf and blank", "a\r\n\nb" },
	{ "leading newline", "\nx" },
	{ "trailing newline", "one\ntwo\n" },
	{ "no newline", "single" },
	{ "empty file", "" },
	{ "lone cr kept inside", "a\rb\n" },
	{ "long line", long .. "\nend" },
}

local function show(lines)
	local shown = {}
	for i, l in ipairs(lines) do
		shown[i] = (#l > 20) and ("<" .. #l .. " bytes>") or string.format("%q", l)
	end
	return #lines .. ": " .. table.concat(shown, " ")
end

for i, case in ipairs(cases) do
	local name = "case" .. i .. ".txt"
	fs.write(name, case[2])

	local viaModule = {}
	for l in fs.lines(name) do table.insert(viaModule, l) end

	local file = fs.newFile(name)
	file:open("r")
	local viaFile = {}
	for l in file:lines() do table.insert(viaFile, l) end
	-- File:lines leaves the file open after its last line.
	print(case[1], show(viaModule), show(viaFile) == show(viaModule), file:close())
end

-- A loop left early does not keep the file from being collected.
for l in fs.lines("case3.txt") do break end
collectgarbage()
print("early break ok")

function kivo.run()
end
