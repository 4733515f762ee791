-- A game played with the keyboard and the mouse: the arrow keys held move a
-- square at a speed in pixels a second, space drops a square of a random
-- colour at a random place, the pointer's motion and clicks draw marks,
-- and q quits. It prints what it receives, and at the end the timer's
-- clocks, so a replay can be compared line by line.

local K, M = kivo.keyboard, kivo.mouse
local player = {x = 150, y = 110}
local drops = {}
local marks = {}
local pointer = {x = 0, y = 0}

function kivo.update(dt)
	local speed = 80
	if K.isDown("left") then player.x = player.x - speed * dt end
	if K.isDown("right") then player.x = player.x + speed * dt end
	if K.isDown("up") then player.y = player.y - speed * dt end
	if K.isDown("down") then player.y = player.y + speed * dt end
	if M.isDown("l") then
		local x, y = M.getPosition()
		table.insert(marks, {x, y})
	end
end

function kivo.keypressed(key, unicode)
	print("keypressed " .. key .. " " .. unicode .. ", held " .. tostring(K.isDown(key)))
	if key == "space" or key == " " then
		table.insert(drops, {math.random(0, 300), math.random(0, 220), math.random(255), math.random(255), math.random(255)})
	elseif key == "q" then
		kivo.event.quit()
	end
end

function kivo.keyreleased(key)
	print("keyreleased " .. key)
end

function kivo.mousemoved(x, y, dx, dy)
	print("mousemoved " .. x .. " " .. y .. " " .. dx .. " " .. dy)
	pointer.x, pointer.y = x, y
end

function kivo.mousepressed(x, y, button)
	print("mousepressed " .. x .. " " .. y .. " " .. button)
end

function kivo.mousereleased(x, y, button)
	print("mousereleased " .. x .. " " .. y .. " " .. button)
end

function kivo.draw()
	local g = kivo.graphics
	for _, d in ipairs(drops) do
		g.setColor(d[3], d[4], d[5])
		g.rectangle("fill", d[1], d[2], 20, 20)
	end
	g.setColor(255, 255, 0)
	for _, m in ipairs(marks) do
		g.point(m[1], m[2])
	end
	g.setColor(255, 255, 255)
	g.rectangle("fill", player.x, player.y, 16, 16)
	g.rectangle("line", pointer.x - 3, pointer.y - 3, 7, 7)
	g.print(string.format("%.4f", kivo.timer.getTime()), 4, 4)
end

function kivo.quit()
	local t = kivo.timer
	print(string.format("quit at %.6f, fps %d, player %.6f %.6f, %d drops, %d marks",
		t.getTime(), t.getFPS(), player.x, player.y, #drops, #marks))
end
