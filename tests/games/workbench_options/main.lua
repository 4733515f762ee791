-- Draws one frame after another, for --stats to count.
local frame = 0
function kivo.draw()
	frame = frame + 1
	kivo.graphics.rectangle("fill", frame, 10, 20, 20)
	kivo.graphics.print("frame " .. frame, 10, 40)
end
