return "sub/mod2.lua"
