-- Prints its arguments: seen only when the command line was accepted.
print("ran", unpack(arg))
function kivo.update()
	kivo.event.quit()
end
