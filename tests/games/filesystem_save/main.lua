-- Saves land in kivo/<identity> of the data directory and are read back
-- before the game's own files.
local fs = kivo.filesystem
local data = os.getenv("XDG_DATA_HOME")

print("save directory", fs.getSaveDirectory() == data .. "/kivo/savegame")
print("appdata", fs.getAppdataDirectory() == data)
print("nothing created yet", io.open(data .. "/kivo/savegame") == nil)

print("write", fs.write("a.txt", "hello"))
local f = io.open(data .. "/kivo/savegame/a.txt", "rb")
print("on disk", f:read("*a"))
f:close()
print("read", fs.read("a.txt"))
print("read count", fs.read("a.txt", 3))

-- A file of the game is shadowed by a saved file of the same name.
print("game copy", fs.read("shadowed.txt"))
fs.write("shadowed.txt", "from the save")
print("saved copy", fs.read("shadowed.txt"))

-- Appending, partial writes and Data objects.
fs.write("log.txt", "one,")
fs.write("log.txt", "two,", nil, 3)
fs.write("log.txt", "three", 2, 3)
fs.write("copy.txt", fs.newFileData("from data", "x.txt"))
print("log", fs.read("log.txt"))
print("copy", fs.read("copy.txt"))

print("mkdir", fs.mkdir("levels/one"), fs.isDirectory("levels/one"), fs.isFile("levels/one"))
print("isFile", fs.isFile("a.txt"), fs.isDirectory("a.txt"), fs.exists("a.txt"), fs.exists("b.txt"))
fs.write("levels/one/map.txt", "map")
local names = fs.enumerate("levels/one")
print("enumerate", #names, names[1])
print("remove file", fs.remove("levels/one/map.txt"), fs.exists("levels/one/map.txt"))
print("remove dir", fs.remove("levels/one"), fs.exists("levels/one"))
print("remove missing", fs.remove("nothing.txt"))

function kivo.run()
end
