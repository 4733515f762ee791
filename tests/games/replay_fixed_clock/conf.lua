-- What math.random gives before any game code could seed it.
print("conf.lua draws " .. math.random(1000000))

function kivo.conf(t)
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.thread = false
end
