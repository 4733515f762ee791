return "sub/mod.lua"
