-- An error inside the error screen ends the process: the first error and
-- the one inside the screen are each printed once. Which part of the screen
-- fails is this game's argument: the game's own replacement handler, or
-- the default screen's drawing.

local case = arg[2]

if case == "handler" then
	function kivo.errhand(msg)
		print("handling: " .. msg)
		error("the handler broke")
	end
else
	-- Without the queued quit the screen would wait for the user.
	kivo.event.push("q")
	function kivo.graphics.print()
		error("the drawing broke")
	end
end

function kivo.load()
	error("the hero has no sprite")
end
