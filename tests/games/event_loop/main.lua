-- Events pushed during a frame reach the game's callbacks through the main
-- loop, with the tuples the handlers pass on; "q" ends the loop unless
-- kivo.quit vetoes it.

local frame = 0
local quits = 0

local function show(...)
	local parts = {}
	for i = 1, select("#", ...) do
		parts[#parts + 1] = tostring((select(i, ...)))
	end
	return "(" .. table.concat(parts, ", ") .. ")"
end

function kivo.keypressed(...) print("keypressed " .. show(...)) end
function kivo.keyreleased(...) print("keyreleased " .. show(...)) end
function kivo.mousepressed(...) print("mousepressed " .. show(...)) end
function kivo.mousereleased(...) print("mousereleased " .. show(...)) end
function kivo.joystickpressed(...) print("joystickpressed " .. show(...)) end
function kivo.joystickreleased(...) print("joystickreleased " .. show(...)) end
function kivo.focus(...) print("focus " .. show(...)) end

function kivo.quit()
	quits = quits + 1
	print("quit asked, time " .. quits)
	-- The first request is vetoed; the loop goes on.
	return quits == 1
end

function kivo.update(dt)
	frame = frame + 1
	print("update " .. frame)
	if frame == 1 then
		kivo.event.push("kp", "return", 13)
		kivo.event.push("kr", "return")
		kivo.event.push("mp", "l", 10, 20)
		kivo.event.push("mr", "r", -1, 65536 + 7)
		kivo.event.push("jp", 0, 3)
		kivo.event.push("jr", 1, 4)
		kivo.event.push("f", false)
		kivo.event.push("f", true)
	elseif frame == 2 then
		kivo.event.push("q")
		kivo.event.push("kp", "space", 32)
		kivo.event.push("kp", " ", 32)
	elseif frame == 3 then
		kivo.event.push("q")
		-- Never delivered: the loop ends at the accepted "q".
		kivo.event.push("kp", "z", 122)
	end
end

function kivo.draw()
	print("draw " .. frame)
end
