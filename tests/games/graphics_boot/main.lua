-- A game with the default configuration gets the handheld's screen, then
-- load, and frames of update and draw until a pushed "q" ends the loop.

local G = kivo.graphics
local frame = 0

print("main.lua: screen " .. tostring(G.isCreated()) .. " " .. G.getWidth() .. "x" .. G.getHeight()
	.. ", caption " .. tostring(G.getCaption()))

function kivo.load(args)
	print("load with the arg table: " .. tostring(args == arg))
end

function kivo.update(dt)
	frame = frame + 1
	-- The first delta runs from the timer's start, which may be under a
	-- millisecond ago; every later frame includes the loop's 1 ms sleep.
	if frame == 1 then
		print("update 1, dt >= 0: " .. tostring(dt >= 0))
	else
		print("update " .. frame .. ", dt > 0: " .. tostring(dt > 0))
	end
	if frame == 3 then
		kivo.event.push("q")
	end
end

function kivo.draw()
	print("draw " .. frame)
	G.setColor(255, 0, 0)
	G.rectangle("fill", 10, 10, 20, 20)
end

function kivo.quit()
	print("quit")
end
