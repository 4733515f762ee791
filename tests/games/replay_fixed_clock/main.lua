-- A game whose frames depend on dt and on math.random: squares fall at a
-- speed in pixels a second, each new one at a random column and colour.
-- At the end it prints what the timer reported.

local squares = {}
local elapsed = 0
local frames = 0

function kivo.update(dt)
	frames = frames + 1
	elapsed = elapsed + dt
	if frames == 1 then
		-- Waits for ever unless the run is --fast.
		kivo.timer.sleep(1000000)
	end
	if math.random() < 0.2 then
		table.insert(squares, {x = math.random(0, 310), y = 0, speed = math.random(20, 120),
			colour = {math.random(255), math.random(255), math.random(255)}})
	end
	for _, s in ipairs(squares) do
		s.y = s.y + s.speed * dt
	end
end

function kivo.draw()
	for _, s in ipairs(squares) do
		kivo.graphics.setColor(s.colour[1], s.colour[2], s.colour[3])
		kivo.graphics.rectangle("fill", s.x, s.y % 240, 10, 10)
	end
end

function kivo.quit()
	local t = kivo.timer
	print(string.format("frames %d, dt %.9f, dt summed %.6f, getTime %.6f, getMicroTime %.6f, getFPS %.3f",
		frames, t.getDelta(), elapsed, t.getTime(), t.getMicroTime(), t.getFPS()))
end
