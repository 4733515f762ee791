-- Forgets to load the filesystem module.
local function load(name)
	return kivo.filesystem.read(name)
end
load("level.txt")
