function kivo.draw()
	print("screen up: " .. tostring(kivo.graphics.isCreated()))
	-- Lets the error screen end as soon as it waits for input.
	kivo.event.push("q")
	error("boom in draw")
end
