-- Every function reads a game path by the same rule: leading, doubled and
-- trailing slashes are dropped, "." and ".." parts, "\" and ":" are refused,
-- and whatever is written lands in the save directory. A write creates its
-- folder as mkdir would.
local fs = kivo.filesystem
local save = fs.getSaveDirectory()

local function onDisk(path)
	local f = io.open(save .. "/" .. path, "rb")
	if f then f:close() end
	return f ~= nil
end

local function writes(path)
	local ok = pcall(fs.write, path, "x")
	return ok
end

local function opensForWriting(path)
	local file = fs.newFile(path)
	local ok, opened = pcall(file.open, file, "w")
	file:close()
	return ok and opened
end

-- Each path stands for the folder tmp/x; the results are mkdir, write and
-- File:open("w") into a folder not made yet, then exists and remove.
local outside = os.getenv("XDG_DATA_HOME") .. "/outside"
local cases = {
	{ "plain", "tmp/x" },
	{ "leading slash", "/tmp/x" },
	{ "leading slashes", "//tmp/x" },
	{ "doubled slash", "tmp//x" },
	{ "trailing slash", "tmp/x/" },
	{ "dot part", "tmp/./x" },
	{ "dotdot part", "tmp/../x" },
	{ "dotdot out", "../x" },
	{ "backslash", "tmp\\x" },
	{ "colon", "tmp:x" },
}
for _, case in ipairs(cases) do
	local p = case[2]
	print(case[1], fs.mkdir(p .. "/made"), writes(p .. "/w/f.txt"), opensForWriting(p .. "/n/f.txt"),
		fs.exists(p .. "/made"), fs.isFile(p .. "/w/f.txt"), fs.remove(p .. "/made"), fs.remove(p .. "/w/f.txt"))
end

-- What was written is where the plain path names it, inside the save
-- directory.
fs.write("/tmp/x/saved.txt", "here")
print("written in save", onDisk("tmp/x/saved.txt"), onDisk("tmp/x/n/f.txt"), (fs.read("tmp//x/saved.txt")))

-- A path that is absolute on the disk is still a game path.
print("absolute path", fs.mkdir(outside), writes(outside .. "/f.txt"), onDisk(outside .. "/f.txt"),
	io.open(outside .. "/f.txt") == nil)

-- The root names the save directory itself: it is not made, removed or
-- written, and stays usable.
print("root", fs.mkdir(""), fs.mkdir("/"), fs.remove(""), fs.remove("//"), writes("/"), writes(""))
print("after root", writes("after.txt"), fs.isDirectory(""), fs.isDirectory("/"))

-- A write into a folder blocked by a file fails as mkdir does.
fs.write("block", "file")
print("blocked", fs.mkdir("block/sub"), writes("block/sub/f.txt"))

function kivo.run()
end
