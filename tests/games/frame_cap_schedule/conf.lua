-- The frame rate is the game's argument ("none" leaves the default).
function kivo.conf(t)
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	local fps = arg[2]
	if fps ~= "none" then
		t.fps = tonumber(fps) or fps
	end
end
