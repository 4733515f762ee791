-- The same 440 Hz tone, 0.4 s long at half of full scale, in six layouts,
-- played one after another with silence between them.
local recording = require("recording")

local layouts = {
	{44100, 16, 2}, {44100, 16, 1}, {22050, 16, 1},
	{22050, 8, 1}, {22050, 8, 2}, {11025, 16, 2},
}

function kivo.load()
	local steps = {}
	for _, layout in ipairs(layouts) do
		local source = kivo.audio.newSource(recording.tone(440, 0.4, 0.5, layout[1], layout[2], layout[3]))
		steps[#steps + 1] = {after = 0.2, run = function() source:play() end}
		steps[#steps + 1] = {when = function() return source:isStopped() end}
		print(table.concat(layout, " "), source:isStatic())
	end
	steps[#steps + 1] = {after = 0.2}
	recording.schedule(steps)
end
