-- Events pushed from Lua come back out of poll() as the same tuples.

local function show(...)
	local parts = {}
	for i = 1, select("#", ...) do
		parts[#parts + 1] = tostring((select(i, ...)))
	end
	return table.concat(parts, " ")
end

local function drain()
	local n = 0
	for e, a, b, c in kivo.event.poll() do
		n = n + 1
		print("  got: " .. show(e, a, b, c))
	end
	return n
end

function kivo.load()
	print("empty queue polls " .. drain() .. " events")

	local pushes = {
		{"kp", "a", 97},
		{"kp", "a"},
		{"kp", "escape", 65536 + 27},
		{"kp", "kpenter", 13},
		{"kr", "a"},
		{"kr", " "},
		{"mp", "l", 10, 20},
		{"mr", "wd", 70000, -1},
		{"mp", "x2", 3.7, 4},
		{"jp", 0, 3},
		{"jr", 0, 3},
		{"jp", 257, -1},
		{"f", false},
		{"f", 1},
		{"f"},
		{"q"},
	}
	for _, p in ipairs(pushes) do
		print("push " .. show(unpack(p)) .. " -> " .. tostring(kivo.event.push(unpack(p))))
		drain()
	end

	print("unknown names are refused:")
	local refused = {
		{"x"},
		{"keypressed", "a"},
		{"kp", "A", 65},
		{"kp", "%"},
		{"kr", "shift"},
		{"mp", "left", 1, 2},
		{"mr", "x3", 1, 2},
		{""},
	}
	for _, p in ipairs(refused) do
		print("push " .. show(unpack(p)) .. " -> " .. tostring(kivo.event.push(unpack(p))))
	end
	print("queue after refused pushes: " .. drain())

	print("bad arguments raise errors:")
	local bad = {
		{},
		{"kp"},
		{"kp", "a", "x"},
		{"mp", "l", 1},
		{"mp", "l", "one", 2},
		{"jp", 0},
		{"jr", "zero", 1},
	}
	for _, p in ipairs(bad) do
		local ok, err = pcall(function() return kivo.event.push(unpack(p)) end)
		print("push " .. show(unpack(p)) .. " -> " .. tostring(ok) .. " " .. tostring(err))
	end

	print("several events keep their order:")
	kivo.event.push("kp", "1", 49)
	kivo.event.push("kr", "1")
	kivo.event.push("mp", "r", 5, 6)
	kivo.event.push("q")
	drain()

	print("wait returns the next event:")
	kivo.event.push("jp", 1, 2)
	print("  " .. show(kivo.event.wait()))
	kivo.event.pump()
	print("nothing left after pump: " .. drain())

	kivo.event.push("q")
end
