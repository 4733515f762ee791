-- A game in a window that may be scaled: it sees its own 320x240 screen
-- and screen coordinates. The test drives it from outside through X and
-- follows what it prints: the screen's size, then each mouse press with
-- the pointer's position, and the joystick's buttons. It quits on escape,
-- and after 20 seconds whatever happens.

local G = kivo.graphics
local elapsed = 0

-- Printed at once: the test waits for these lines.
local function print(...)
	_G.print(...)
	io.stdout:flush()
end

function kivo.load()
	print("screen", G.getWidth(), G.getHeight())
	-- A pushed press comes back as it went, in screen pixels.
	kivo.event.push("mp", "l", 30, 40)
end

function kivo.mousepressed(x, y, button)
	if x == 30 and y == 40 then
		print("pushed", x, y, button)
		-- Then the pointer moves to a screen pixel; the next click (where
		-- the pointer is) reports it.
		kivo.mouse.setPosition(70, 60)
		print("ready")
	else
		print("mousepressed", x, y, button, kivo.mouse.getPosition())
	end
end

function kivo.joystickpressed(j, b) print("joystickpressed", j, b) end
function kivo.joystickreleased(j, b) print("joystickreleased", j, b) end

function kivo.keypressed(key)
	if key == "escape" then
		kivo.event.push("q")
	end
end

function kivo.update(dt)
	elapsed = elapsed + dt
	if elapsed > 20 then
		kivo.event.push("q")
	end
end

function kivo.draw()
	G.setBackgroundColor(20, 40, 60)
	G.clear()
	G.setColor(250, 200, 40)
	G.rectangle("fill", 10, 10, 100, 50)
	G.setColor(40, 200, 250, 128)
	G.circle("fill", 160, 120, 60, 24)
	G.setColor(255, 255, 255)
	G.line(0, 239, 319, 0)
	G.print("Scale", 200, 200)
end
