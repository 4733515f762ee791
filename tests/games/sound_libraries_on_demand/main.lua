-- The tracker library and SDL_mixer are loaded when a game first needs
-- them, not at start: the first tracker module decoded loads libmodplug,
-- the audio module loads SDL_mixer. The process's own map of its files
-- shows which are loaded.
local function loaded(name)
	local maps = assert(io.open("/proc/self/maps"))
	local found = maps:read("*a"):find(name, 1, true) ~= nil
	maps:close()
	return found
end

local function show(when)
	print(when, "libmodplug", loaded("/libmodplug.so"), "SDL_mixer", loaded("/libSDL_mixer-1.2.so"))
end

show("at start")
local sound = kivo.sound.newSoundData("square.mod")
print("decoded", sound:getSize() > 0)
show("after a module")
require("kivo.audio")
show("with audio")
kivo.event.push("q")
