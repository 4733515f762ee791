-- Prints where saves go, with the test's folder shown as <base>, and writes
-- one file there.
local fs = kivo.filesystem
local base = os.getenv("BASE")

local function shown(path)
	if path:sub(1, #base) == base then
		return "<base>" .. path:sub(#base + 1)
	end
	return path
end

print("data", shown(fs.getAppdataDirectory()))
print("save", shown(fs.getSaveDirectory()))
print("write", fs.write("f.txt", "saved"))

function kivo.run()
end
