-- Key state queries and the key repeat setting.

local fixtures = require("fixtures")
local try = fixtures.tryValues
function kivo.load()
	print("repeat at start: " .. table.concat({kivo.keyboard.getKeyRepeat()}, " "))

	for _, name in ipairs({"a", "escape", "lalt", "kpenter", "A", "Escape", "", "%", "left alt"}) do
		try("isDown('" .. name .. "')", function() return kivo.keyboard.isDown(name) end)
	end
	try("isDown('a', 'b')", function() return kivo.keyboard.isDown("a", "b") end)
	try("isDown()", function() return kivo.keyboard.isDown() end)
	try("isDown({})", function() return kivo.keyboard.isDown({}) end)

	-- A pushed key press reaches the queue, not SDL's key state.
	kivo.event.push("kp", "a", 97)
	kivo.event.pump()
	try("isDown(a) after pushing a press", function() return kivo.keyboard.isDown("a") end)
	for e in kivo.event.poll() do end

	local settings = {
		{200},
		{-1, 50},
		{},
		{100, 10},
		{nil, 40},
		{250.7, 20.2},
		{-1, -1},
		{0, 0},
	}
	for _, s in ipairs(settings) do
		kivo.keyboard.setKeyRepeat(unpack(s, 1, table.maxn(s)))
		print("setKeyRepeat(" .. table.concat({tostring(s[1]), tostring(s[2])}, ", ") .. ") -> "
			.. table.concat({kivo.keyboard.getKeyRepeat()}, " "))
	end
	try("setKeyRepeat('slow')", function() return kivo.keyboard.setKeyRepeat("slow") end)

	kivo.event.push("q")
end
