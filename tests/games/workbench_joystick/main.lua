-- With no joystick attached, joystick 0 is the keyboard laid out as the
-- handheld's controls, driven by the key events the game takes, pushed
-- ones here: each step pushes key events, and the next frame shows the
-- joystick events and callbacks they gave and the joystick's state. A key
-- held down repeats its press, and the button is pressed once; a closed
-- joystick gives no events and reads as nothing.

local J = kivo.joystick

-- The state of joystick 0 as one line.
local function state()
	local held = {}
	for b = 0, J.getNumButtons(0) - 1 do
		if J.isDown(0, b) then
			table.insert(held, b)
		end
	end
	return string.format("axes %s | hat %s | buttons {%s}",
		table.concat({J.getAxes(0)}, " "), J.getHat(0, 0), table.concat(held, " "))
end

print(string.format("joysticks %d, %s, open %s: %d axes, %d buttons, %d hats, %d balls",
	J.getNumJoysticks(), J.getName(0), tostring(J.isOpen(0)),
	J.getNumAxes(0), J.getNumButtons(0), J.getNumHats(0), J.getNumBalls(0)))
print("joystick 1: " .. tostring(J.isOpen(1)) .. ", name " .. tostring(J.getName(1)))

-- Each step: what it does, and the key events it pushes.
local steps = {
	{"A pressed", {{"kp", "z", 122}}},
	{"A repeats", {{"kp", "z", 122}, {"kp", "z", 122}}},
	{"A released", {{"kr", "z"}}},
	{"every button pressed in order", {
		{"kp", "z", 122}, {"kp", "c", 99}, {"kp", "x", 120}, {"kp", "v", 118}, {"kp", "lshift"}, {"kp", "rshift"},
		{"kp", "home"}, {"kp", "end"}, {"kp", "f1"}, {"kp", "f2"}}},
	{"and released", {
		{"kr", "z"}, {"kr", "c"}, {"kr", "x"}, {"kr", "v"}, {"kr", "lshift"}, {"kr", "rshift"},
		{"kr", "home"}, {"kr", "end"}, {"kr", "f1"}, {"kr", "f2"}}},
	{"stick up", {{"kp", "up"}}},
	{"and right", {{"kp", "right"}}},
	{"and left too: the x axis cancels", {{"kp", "left"}}},
	{"right released", {{"kr", "right"}}},
	{"up released, down pressed", {{"kr", "up"}, {"kp", "down"}}},
	{"left and down released", {{"kr", "left"}, {"kr", "down"}}},
	{"other keys drive nothing", {{"kp", "a", 97}, {"kp", "q", 113}, {"kp", "return", 13}, {"kp", " ", 32}}},
	{"joystick closed, B pressed", {{"kp", "x", 120}}, function() J.close(0) end},
	{"opened again, B released", {{"kr", "x"}}, function() print("open: " .. tostring(J.open(0))) end},
}

local step = 0

local function show(name, ...)
	local values = {...}
	for i = 1, select("#", ...) do
		values[i] = tostring(values[i])
	end
	print("  " .. name .. " " .. table.concat(values, " "))
end

function kivo.joystickpressed(j, b) show("joystickpressed", j, b) end
function kivo.joystickreleased(j, b) show("joystickreleased", j, b) end

function kivo.update()
	if step > 0 then
		print("  " .. state())
	end
	step = step + 1
	local s = steps[step]
	if not s then
		kivo.event.push("q")
		return
	end
	print(s[1] .. ":")
	if s[3] then s[3]() end
	for _, e in ipairs(s[2]) do
		assert(kivo.event.push(unpack(e)))
	end
end
