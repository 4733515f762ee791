-- Prints what each frame sees: its dt, the clocks, the input state, and the
-- events it receives. Replayed from a recording written by hand.

local K, M, J, T = kivo.keyboard, kivo.mouse, kivo.joystick, kivo.timer
local frame = 0

function kivo.load()
	print("first random number " .. math.random(1000000))
end

function kivo.update(dt)
	frame = frame + 1
	print(string.format("frame %d: dt %g, time %g, fps %g, right %s, l %s, joystick 0:1 %s, pointer %d %d",
		frame, dt, T.getTime(), T.getFPS(), tostring(K.isDown("right")), tostring(M.isDown("l")),
		tostring(J.isDown(0, 1)), M.getPosition()))
end

local function show(name)
	return function(...)
		local values = {}
		for i = 1, select("#", ...) do
			values[i] = tostring((select(i, ...)))
		end
		print("  " .. name .. " " .. table.concat(values, " ") .. ", right " .. tostring(K.isDown("right")))
	end
end

kivo.keypressed = show("keypressed")
kivo.keyreleased = show("keyreleased")
kivo.mousepressed = show("mousepressed")
kivo.mousereleased = show("mousereleased")
kivo.mousemoved = show("mousemoved")
kivo.joystickpressed = show("joystickpressed")
kivo.joystickreleased = show("joystickreleased")
kivo.focus = show("focus")

function kivo.quit()
	print("quit after frame " .. frame)
end
