-- The screen size comes from the command line: "<width>x<height>".
function kivo.conf(t)
	local width, height = string.match(arg[2], "^(-?%d+)x(-?%d+)$")
	t.screen.width = tonumber(width)
	t.screen.height = tonumber(height)
	t.modules.audio = false
end
