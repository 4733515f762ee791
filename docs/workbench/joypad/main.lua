-- Draws the handheld's controls as joystick 0 reports them: the stick's
-- axes and hat, and each button lit while it is held. With no joystick
-- attached these are the keys of the keyboard that stand for them (their
-- names are drawn beside each control). Escape quits. Given the argument
-- "held", it holds a few of them itself, for a picture.

local G = kivo.graphics
local J = kivo.joystick

-- Each button: its number, its name on the handheld, the key that stands
-- for it on a desktop, and where it is drawn.
local buttons = {
	{0, "A", "Z", 236, 120},
	{1, "X", "C", 260, 144},
	{2, "B", "X", 284, 120},
	{3, "Y", "V", 260, 96},
	{4, "L", "lshift", 40, 34},
	{5, "R", "rshift", 280, 34},
	{6, "Home", "Home", 130, 196},
	{7, "Hold", "End", 130, 220},
	{8, "Help I", "F1", 232, 196},
	{9, "Help II", "F2", 232, 220},
}

function kivo.load()
	G.setBackgroundColor(30, 34, 44)
	G.setFont(11)
	if arg[2] == "held" then
		for _, key in ipairs({"z", "v", "right", "up", "lshift"}) do
			kivo.event.push("kp", key)
		end
	end
end

function kivo.keypressed(key)
	if key == "escape" then
		kivo.event.quit()
	end
end

local function lit(on)
	if on then
		G.setColor(250, 200, 60)
	else
		G.setColor(90, 96, 110)
	end
end

function kivo.draw()
	G.setColor(200, 204, 214)
	G.print((J.getName(0) or "no joystick") .. ", escape quits", 8, 4)

	-- The stick: its ring, and a dot where the axes put it.
	local x, y = J.getAxis(0, 0), J.getAxis(0, 1)
	lit(x ~= 0 or y ~= 0)
	G.circle("line", 70, 120, 36, 32)
	G.circle("fill", 70 + 24 * x, 120 + 24 * y, 10, 24)
	G.setColor(200, 204, 214)
	G.print(string.format("axes %+d %+d  hat %s", x, y, J.getHat(0, 0)), 20, 170)
	G.print("arrow keys", 40, 70)

	for _, b in ipairs(buttons) do
		local number, name, key, bx, by = unpack(b)
		local down = J.isDown(0, number)
		lit(down)
		if number <= 3 then
			G.circle("fill", bx, by, 11, 24)
			G.setColor(30, 34, 44)
			G.print(name, bx - 4, by - 7)
			G.setColor(200, 204, 214)
			G.print(key, bx + 13, by - 7)
		else
			G.rectangle("fill", bx - 24, by - 8, 48, 16)
			G.setColor(30, 34, 44)
			G.print(name, bx - 20, by - 7)
			G.setColor(200, 204, 214)
			if number <= 5 then
				G.print(key, bx - 20, by + 10)
			else
				G.print(key, bx + 28, by - 7)
			end
		end
	end
end
