-- Prints what depends on how the game was mounted.
local fs = kivo.filesystem
local data = os.getenv("XDG_DATA_HOME")
print("save", (string.gsub(fs.getSaveDirectory(), "^" .. data:gsub("%p", "%%%0"), "$DATA")))
print("module", require("lib.helper"))
print("asset", (fs.read("asset.txt")))
print("listing", table.concat(fs.enumerate(""), ","))
print("write", select(2, pcall(fs.write, "save.txt", "saved")))
function kivo.run()
end
