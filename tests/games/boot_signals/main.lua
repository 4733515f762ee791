-- A game for signals to end. It prints "ready" once it has reached the
-- place named by its argument, and then:
-- stuck_main  loops for ever in main.lua itself,
-- stuck       loops for ever in kivo.update,
-- quits       runs on and quits when asked,
-- refuses     runs on and refuses to quit,
-- sleeps      sleeps a minute in one call, where no hook can reach it.
local case = arg[2]

local function ready()
	print("ready")
	io.stdout:flush()
end

if case == "stuck_main" then
	ready()
	while true do end
end

local frame = 0
function kivo.update()
	frame = frame + 1
	if frame ~= 2 then
		return
	end
	ready()
	if case == "stuck" then
		while true do end
	elseif case == "sleeps" then
		kivo.timer.sleep(60000)
	end
end

function kivo.quit()
	print("quit asked")
	io.stdout:flush()
	return case == "refuses"
end
