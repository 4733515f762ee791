-- Byte counts and positions: a count never reads past the bytes it is given,
-- and numbers beyond int are refused the same way on every build.
local fs = kivo.filesystem
local data = fs.newFileData("[data]", "d")

local function saved(name)
	local ok, bytes = pcall(fs.read, name)
	return ok and #bytes or "none"
end

-- Each case writes through kivo.filesystem.write and File:write alike.
local cases = {
	{ "string default", "abc" },
	{ "string part", "abc", 2 },
	{ "string zero", "abc", 0 },
	{ "string fraction", "abc", 2.9 },
	{ "string past end", "abc", 100000 },
	{ "string negative", "abc", -1 },
	{ "string 2^32+1", "abc", 2^32 + 1 },
	{ "string nan", "abc", 0/0 },
	{ "string huge", "abc", math.huge },
	{ "data default", data },
	{ "data part", data, 4 },
	{ "data past end", data, 7 },
	{ "data -2^31-1", data, -2^31 - 1 },
	{ "data 2^31", data, 2^31 },
	{ "data -huge", data, -math.huge },
}

for i, case in ipairs(cases) do
	local name = "w" .. i
	local viaModule = { pcall(fs.write, name .. "m", case[2], case[3]) }
	local file = fs.newFile(name .. "f")
	file:open("w")
	local viaFile = { pcall(file.write, file, case[2], case[3]) }
	file:close()
	print(case[1], viaModule[1], viaModule[2], saved(name .. "m"), viaFile[1], viaFile[2], saved(name .. "f"))
end

fs.write("ten.txt", "0123456789")
local file = fs.newFile("ten.txt")
file:open("r")
local reads = {
	{ "read 3", 3 },
	{ "read negative", -5 },
	{ "read 2^32+2", 2^32 + 2 },
	{ "read nan", 0/0 },
}
for _, case in ipairs(reads) do
	file:seek(0)
	print(case[1], pcall(file.read, file, case[2]))
end
print("module read 2^32+2", pcall(fs.read, "ten.txt", 2^32 + 2))
print("module read 4", pcall(fs.read, "ten.txt", 4))

local seeks = {
	{ "seek 4", 4 },
	{ "seek 2^32+4", 2^32 + 4 },
	{ "seek -2^32", -2^32 },
	{ "seek nan", 0/0 },
	{ "seek huge", math.huge },
}
for _, case in ipairs(seeks) do
	print(case[1], pcall(file.seek, file, case[2]))
end
file:close()

local ok, err = pcall(fs.write, "mode.txt", "x", nil, 2^32 + 2)
print("mode 2^32+2", ok, err, saved("mode.txt"))
print("mode 3", pcall(fs.write, "ten.txt", "!", nil, 3), fs.read("ten.txt"))

function kivo.run()
end
