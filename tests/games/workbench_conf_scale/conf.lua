-- The scale the game asks for is its argument, as Lua reads it.
function kivo.conf(t)
	t.screen.scale = loadstring("return " .. arg[2])()
	t.modules.audio = false
end
