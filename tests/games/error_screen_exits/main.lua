-- An error raised while the screen is up ends on the error screen: the
-- message and traceback drawn with print in a new 14-pixel default font,
-- drawn again after every other event, until a quit event, the escape key or
-- a joystick button. The events are queued before the error; which ones, and
-- where the error is raised, is this game's argument.

local G = kivo.graphics
local case = arg[2]

local events = {
	escape = {{"kp", "a", 97}, {"kr", "a"}, {"mp", "l", 5, 5}, {"kp", "escape"}},
	joystick = {{"kp", "q", 113}, {"jp", 0, 3}},
	quit = {{"f", true}, {"q"}},
	main = {{"kp", "escape"}},
	-- Nothing queued: the screen waits until the process is interrupted.
	signal = {},
}
for _, event in ipairs(events[case]) do
	assert(kivo.event.push(unpack(event)))
end

-- What the error screen draws, seen through the function it calls. (The
-- native print, since the script's print would hand its place to it.)
local draws = 0
local native = G.print1
function G.print(text, x, y, ...)
	draws = draws + 1
	print("draw " .. draws, x, y, select("#", ...), string.format("%.2f", G.getFont():getHeight()))
	if draws == 1 then
		print(text)
	end
	return native(text, x, y, ...)
end

-- What the first drawing of the error screen shows: its background, and
-- light text only inside its margins of 8 pixels.
local present = G.present
function G.present()
	if draws == 1 then
		local shot = G.newScreenshot()
		local inside, outside = 0, 0
		for y = 0, shot:getHeight() - 1 do
			for x = 0, shot:getWidth() - 1 do
				local r, g, b = shot:getPixel(x, y)
				if r > 200 and g > 200 and b > 200 then
					if x >= 8 and y >= 8 and x < shot:getWidth() - 8 and y < shot:getHeight() - 8 then
						inside = inside + 1
					else
						outside = outside + 1
					end
				end
			end
		end
		print("screen", shot:getPixel(0, 0))
		print("text pixels", inside > 1000, outside)
	end
	return present()
end

local function fail()
	error("the hero has no sprite")
end

if case == "main" then
	fail()
end

function kivo.load()
	fail()
end
