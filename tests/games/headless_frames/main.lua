-- Run with the engine's headless options: counts the frames it runs, says
-- when kivo.quit is asked, and what it sees of the command line and of the
-- video and audio drivers. Its first argument after the game path chooses
-- what it does.

local case = arg[2]
local frames = 0
local quits = 0

local parts = {}
for i = 1, #arg do
	parts[#parts + 1] = arg[i] == kivo.arg.options.game.arg[1] and "<game>" or arg[i]
end
print("arg", table.concat(parts, " "))
print("drivers", os.getenv("SDL_VIDEODRIVER"), os.getenv("SDL_AUDIODRIVER"))

function kivo.update()
	frames = frames + 1
	-- The game ends itself before the frame limit.
	if case == "quit_early" and frames == 3 then
		print("quit pushed", kivo.event.quit())
	end
end

function kivo.draw()
	print("draw " .. frames)
end

function kivo.quit()
	quits = quits + 1
	print("quit asked after frame " .. frames .. ", time " .. quits)
	-- Refused: the frame limit still ends the run; a quit event would not.
	return case == "refuse"
end
