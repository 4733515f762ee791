-- With the graphics module off there is no SDL event queue; a quit still
-- reaches the loop and ends the game. How the game asks is its argument.
local case = arg[2]
local frame = 0

function kivo.update()
	frame = frame + 1
	if frame == 2 then
		if case == "push" then
			print("push", kivo.event.push("q"))
		elseif case == "quit" then
			print("quit", kivo.event.quit())
		elseif case == "wait" then
			-- Kept, and handed out by wait as by poll; a second one is
			-- the same quit still.
			print("push", kivo.event.push("q"), kivo.event.push("q"))
			print("wait", kivo.event.wait())
			print("wait", kivo.event.wait())
			print("quit", kivo.event.quit())
		end
	elseif frame == 50 then
		error("still running at frame 50")
	end
end

function kivo.quit()
	print("quit asked at frame " .. frame)
end
