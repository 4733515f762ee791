-- Pushed events change the input state once the game receives them: a key,
-- mouse button or joystick button pushed down stays down until its release
-- is received, and the pointer is where the last pushed pointer event put
-- it. Pushed pointer motion reaches kivo.mousemoved.

local K, M, J, E = kivo.keyboard, kivo.mouse, kivo.joystick, kivo.event

local function state(when)
	print(when .. ": a " .. tostring(K.isDown("a")) .. ", b " .. tostring(K.isDown("b"))
		.. ", l " .. tostring(M.isDown("l")) .. ", r " .. tostring(M.isDown("r"))
		.. ", pointer " .. M.getX() .. " " .. M.getY() .. " / " .. table.concat({M.getPosition()}, " ")
		.. ", joystick 0:3 " .. tostring(J.isDown(0, 3)) .. ", 1:3 " .. tostring(J.isDown(1, 3)))
end

function kivo.keypressed(key)
	print("keypressed " .. key .. ", isDown " .. tostring(K.isDown(key)))
end

function kivo.keyreleased(key)
	print("keyreleased " .. key .. ", isDown " .. tostring(K.isDown(key)))
end

function kivo.mousemoved(x, y, dx, dy)
	print("mousemoved " .. table.concat({x, y, dx, dy}, " ") .. ", pointer " .. table.concat({M.getPosition()}, " "))
end

local frame = 0
local steps = {
	function()
		state("before any push")
		E.push("kp", "a", 97)
		E.push("kp", "b", 98)
		E.push("mp", "l", 10, 20)
		E.push("jp", 0, 3)
		E.push("mm", 30, 40, 5, -6)
		state("pushed, not yet received")
	end,
	function()
		state("received")
		E.push("kr", "b")
		E.push("mr", "r", 1, 2)
		E.push("mm", 65536 + 7, -1, 40000, -40000)
		E.push("mm", 8, 9)
	end,
	function()
		state("b and the unpressed r released")
		E.push("kr", "a")
		E.push("mr", "l", 50, 60)
		E.push("jr", 0, 3)
	end,
	function()
		state("all released")
		-- A game without kivo.mousemoved sees nothing of the motion.
		kivo.mousemoved = nil
		E.push("mm", 70, 80, 1, 1)
	end,
	function()
		state("moved without a callback")
		E.quit()
	end,
}

function kivo.update()
	frame = frame + 1
	steps[frame]()
end
