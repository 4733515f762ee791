-- World queries: what rayCast and queryBoundingBox report in known scenes,
-- how the callbacks' results steer them, shapes on moving bodies, errors in
-- callbacks, queries from callbacks, and the solver's iteration setting.
local P = kivo.physics

local function fmt(v)
	return (string.format("%.2f", v):gsub("^%-(0%.00)$", "%1"))
end

-- Three shapes on the x axis, each named by its data: a circle of radius 10
-- at x = 100, a 20x20 box at 200 and a circle at 300.
local function row(meter)
	local w = P.newWorld(-1000, -1000, 1000, 1000, 0, 0, true, meter)
	local keep = {}
	for _, t in ipairs({ { "c100", 100 }, { "b200", 200 }, { "c300", 300 } }) do
		local b = P.newBody(w, t[2], 0)
		local s = t[1]:sub(1, 1) == "c" and P.newCircleShape(b, 10) or P.newRectangleShape(b, 20, 20)
		s:setData(t[1])
		keep[t[1]] = { body = b, shape = s }
	end
	return w, keep
end

-- Every report of a ray cast, sorted by fraction; result(name, fraction)
-- gives what the callback returns.
local function cast(w, x1, y1, x2, y2, result)
	local seen = {}
	w:rayCast(x1, y1, x2, y2, function(shape, x, y, nx, ny, fraction)
		table.insert(seen, { name = shape:getData(), type = shape:getType(), x = x, y = y, nx = nx, ny = ny, f = fraction })
		return result(shape:getData(), fraction)
	end)
	return seen
end

local function names(seen, sorted)
	local out = {}
	for _, s in ipairs(seen) do
		table.insert(out, s.name)
	end
	if sorted then
		table.sort(out)
	end
	return table.concat(out, " ")
end

do
	print("-- every shape on the segment, at meters 30 and 60")
	for _, meter in ipairs({ 30, 60 }) do
		local w = row(meter)
		local seen = cast(w, 0, 0, 400, 0, function() return 1 end)
		table.sort(seen, function(a, b) return a.f < b.f end)
		for _, s in ipairs(seen) do
			print(meter, s.name, s.type, fmt(s.x), fmt(s.y), fmt(s.nx), fmt(s.ny), fmt(s.f))
		end
	end
	local w = row()
	-- Downwards onto the first circle, and along a slant: the normal is of
	-- unit length, pointing out of the shape.
	local s = cast(w, 100, -100, 100, 100, function() return 1 end)[1]
	print("down", s.name, fmt(s.x), fmt(s.y), fmt(s.nx), fmt(s.ny), fmt(s.f))
	s = cast(w, 0, -100, 200, 100, function() return 1 end)[1]
	print("slant", s.name, fmt(s.x), fmt(s.y), fmt(s.nx), fmt(s.ny), fmt(math.sqrt(s.nx ^ 2 + s.ny ^ 2)))
	print("miss", #cast(w, 0, 50, 400, 50, function() return 1 end))
	print("no length", #cast(w, 100, 0, 100, 0, function() return 1 end))
	print("reversed", names(cast(w, 400, 0, 0, 0, function() return 1 end), true))
end

do
	print("-- what the callback returns")
	local w = row()
	-- 0 stops at the first shape reported, whichever it is.
	print("0", #cast(w, 0, 0, 400, 0, function() return 0 end))
	-- The fraction clips the segment: each report is nearer than the one
	-- before, and the last is the nearest shape.
	local seen = cast(w, 0, 0, 400, 0, function(_, f) return f end)
	local nearer = true
	for i = 2, #seen do
		nearer = nearer and seen[i].f < seen[i - 1].f
	end
	print("fraction", nearer, seen[#seen].name)
	-- -1 leaves the shape out without clipping: with the nearest one left
	-- out, the nearest of the others is the box.
	seen = cast(w, 0, 0, 400, 0, function(name, f) if name == "c100" then return -1 end return f end)
	local nearest
	for _, s in ipairs(seen) do
		if s.name ~= "c100" and (nearest == nil or s.f < nearest.f) then nearest = s end
	end
	print("-1", nearest.name, #seen)
	-- A fixed clip at 0.5 (x = 200): after the first report, only what
	-- lies nearer is reported, and the nearest always is.
	seen = cast(w, 0, 0, 400, 0, function() return 0.5 end)
	local within = true
	for i = 2, #seen do
		within = within and seen[i].f <= 0.5
	end
	print("0.5", within, names(seen, true):find("c100") ~= nil)
	-- Above 1 counts as 1.
	print("2", names(cast(w, 0, 0, 400, 0, function() return 2 end), true))
	for _, bad in ipairs({ "nil", "true", "'1'", "0/0" }) do
		local result = loadstring("return " .. bad)()
		print("returns " .. bad, pcall(w.rayCast, w, 0, 0, 400, 0, function() return result end))
	end
end

-- Every shape a box query reports, sorted; stop(name) true stops it.
local function query(w, x1, y1, x2, y2, stop)
	local seen = {}
	w:queryBoundingBox(x1, y1, x2, y2, function(shape)
		table.insert(seen, shape:getData())
		if stop then return not stop(shape:getData()) end
	end)
	table.sort(seen)
	return table.concat(seen, " "), #seen
end

do
	print("-- bounding boxes")
	local w = row()
	print("all", query(w, -1000, -1000, 1000, 1000))
	print("corners reversed", query(w, 250, 20, 150, -20))
	print("touching", query(w, 310, 0, 400, 5))
	-- 2 pixels clear of the box's bounding box (its right edge at 210.3
	-- with the skin), inside the margin of the library's tree.
	print("just clear", query(w, 212.3, -5, 240, 5))
	local _, n = query(w, -1000, -1000, 1000, 1000, function() return true end)
	print("false stops", n)
	print("nil goes on", select(2, query(w, -1000, -1000, 1000, 1000, function() return nil end)))
end

do
	print("-- shapes on moving bodies")
	local w = P.newWorld(-1000, -1000, 1000, 1000)
	local b = P.newBody(w, 0, 0)
	local s = P.newCircleShape(b, 10)
	s:setData("mover")
	b:setMassFromShapes()
	b:setLinearVelocity(120, 0)
	for _ = 1, 60 do
		w:update(1 / 60)
	end
	local hit = cast(w, b:getX(), -100, b:getX(), 100, function() return 1 end)
	print("ray at its place", #hit, hit[1] and fmt(hit[1].y))
	print("ray where it was", #cast(w, 0, -100, 0, 100, function() return 1 end))
	print("box at its place", query(w, b:getX() - 1, -1, b:getX() + 1, 1))
	print("box where it was", select(2, query(w, -5, -5, 5, 5)))
	-- Moved by hand, and turned: a 40x10 plank turned upright.
	b:setPosition(-300, 0)
	print("moved", select(2, query(w, -305, -5, -295, 5)))
	local p = P.newBody(w, 500, 0)
	local ps = P.newRectangleShape(p, 40, 10)
	ps:setData("plank")
	p:setAngle(math.pi / 2)
	print("turned", query(w, 498, 15, 502, 18), #cast(w, 480, 15, 520, 15, function() return 1 end))
end

do
	print("-- errors in callbacks")
	local w, keep = row()
	print(pcall(w.rayCast, w, 0, 0, 400, 0, function() error("ray boom") end))
	print(pcall(w.queryBoundingBox, w, -1000, -1000, 1000, 1000, function() error("box boom") end))
	local ok, e = pcall(w.queryBoundingBox, w, -1000, -1000, 1000, 1000, function() error({ code = 7 }) end)
	print(ok, type(e), e.code)
	-- The world is whole afterwards and its lock free: it steps, is
	-- queried and changed.
	w:update(1 / 60)
	local b = P.newBody(w, 0, 0)
	P.newCircleShape(b, 5):setData("new")
	print("after", query(w, -1000, -1000, 1000, 1000))
	keep.new = b
	-- An error in a query inside a query comes out of both.
	print(pcall(w.queryBoundingBox, w, -1000, -1000, 1000, 1000, function()
		w:rayCast(0, 0, 400, 0, function() error("inner boom") end)
	end))
end

do
	print("-- queries from callbacks")
	local w, keep = row()
	local inner = {}
	w:queryBoundingBox(90, -5, 110, 5, function(shape)
		table.insert(inner, shape:getData() .. ":" .. names(cast(w, 0, 0, 400, 0, function() return 1 end), true))
	end)
	print("query in query", inner[1])
	-- A shape destroyed by an earlier call (every handle on it gone) is
	-- not reported later.
	local calls = 0
	w:queryBoundingBox(-1000, -1000, 1000, 1000, function(shape)
		calls = calls + 1
		for name, k in pairs(keep) do
			if name ~= shape:getData() then
				k.shape:destroy()
			end
		end
		collectgarbage()
	end)
	print("destroyed on the way", calls, select(2, query(w, -1000, -1000, 1000, 1000)))

	-- From a collision callback: a ball falls on a floor; the add callback
	-- asks what lies under the contact point.
	local g = P.newWorld(-1000, -1000, 1000, 1000, 0, 300)
	local floor = P.newBody(g, 0, 100)
	local fs = P.newRectangleShape(floor, 400, 20)
	fs:setData("floor")
	local ball = P.newBody(g, 0, 0)
	local bs = P.newCircleShape(ball, 10)
	bs:setData("ball")
	ball:setMassFromShapes()
	local found
	g:setCallbacks(function(a, b, contact)
		if found then return end
		local x, y = contact:getPosition()
		local under = cast(g, x, y - 50, x, y + 50, function() return 1 end)
		found = names(under, true) .. " / " .. query(g, x - 1, y - 1, x + 1, y + 1)
	end)
	for _ = 1, 120 do
		g:update(1 / 60)
	end
	print("in a collision callback", found)
end

do
	print("-- bad arguments")
	local w = row()
	local f = function() return 1 end
	for _, case in ipairs({
		{ "rayCast", 0, 0, 1, 1 },
		{ "rayCast", 0, 0, 1, "x", f },
		{ "rayCast", 0, 0, 1, 0 / 0, f },
		{ "queryBoundingBox", 0, 0, 1, 1, "f" },
		{ "queryBoundingBox", 0, 0, 1, math.huge, f },
	}) do
		print(case[1], pcall(w[case[1]], w, unpack(case, 2, 6)))
	end
	print(pcall(w.rayCast, nil, 0, 0, 1, 1, f))
end

do
	print("-- solver iterations")
	local w = P.newWorld(-1000, -1000, 1000, 1000)
	print("default", w:getIterations())
	w:setIterations(8, 3)
	print("set", w:getIterations())
	for _, bad in ipairs({ { 0, 3 }, { 8, 0 }, { -1, -1 }, { 2 ^ 40, 3 } }) do
		print(bad[1], bad[2], pcall(w.setIterations, w, bad[1], bad[2]))
	end
	print(w:getIterations())
	-- The setting reaches the solver: a stack of ten boxes is squeezed
	-- deeper with one iteration of each than with the default.
	local function stack(velocity, position)
		local s = P.newWorld(-1000, -1000, 1000, 1000, 0, 300, false)
		if velocity then s:setIterations(velocity, position) end
		local floor = P.newBody(s, 0, 310)
		local keep = { P.newRectangleShape(floor, 400, 20) }
		local top
		for i = 1, 10 do
			top = P.newBody(s, 0, 300 - 20 * i + 10)
			table.insert(keep, P.newRectangleShape(top, 20, 20))
			top:setMassFromShapes()
		end
		for _ = 1, 60 do
			s:update(1 / 60)
		end
		return top:getY()
	end
	local default, same, few = stack(), stack(10, 10), stack(1, 1)
	print("10 10 is the default", default == same)
	print("1 1 squeezes deeper", few > default + 0.5)
end

function kivo.run()
end
