-- require finds the game's Lua files: a.b is a/b.lua, a folder gives its
-- init.lua, and Lua's own searchers come first.
print("sub.mod", require("sub.mod"))
print("pkg", require("pkg"))
print("pkg.init", require("pkg.init"))
print("with extension", require("sub.mod.lua") == require("sub.mod"))

local ok, err = pcall(require, "missing.module")
print("missing", ok, string.find(err, "no file \"missing/module\" in KIVO game directories.", 1, true) ~= nil)
ok, err = pcall(require, "sub")
print("folder without init", ok, string.find(err, "no file \"sub/init.lua\" in KIVO game directories.", 1, true) ~= nil)
print("syntax error", pcall(require, "bad.syntax"))
print("runtime error", pcall(require, "bad.runtime"))

package.preload["sub.mod2"] = function() return "from preload" end
print("preload first", require("sub.mod2"))

local chunk = kivo.filesystem.load("sub/mod.lua")
print("load", type(chunk), chunk())

function kivo.run()
end
