local frames = 0
function kivo.update(dt)
	frames = frames + 1
	if frames == 2 then
		print("screen up: " .. tostring(kivo.graphics.isCreated()))
		-- Lets the error screen end as soon as it waits for input.
		kivo.event.push("q")
		error("boom in update")
	end
end
