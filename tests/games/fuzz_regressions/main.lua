-- Faults the API fuzzer found, each as the smallest game that showed it.
local function outcome(f)
	local ok, err = pcall(f)
	if ok then
		return "ok"
	end
	return "error " .. tostring(err):gsub("^[^:]*:%d+: ", "")
end

-- A mapPixel function that releases the image data it maps: the mapping
-- finishes on pixels that stay alive, and the handle is released after.
do
	local data = kivo.image.newImageData(3, 2)
	local visited = 0
	print("mapPixel releasing its image data", outcome(function()
		data:mapPixel(function(x, y)
			visited = visited + 1
			if visited == 1 then
				data:__gc()
				collectgarbage("collect")
			end
			return x, y, 7, 255
		end)
	end), visited)
	print("afterwards", outcome(function() return data:getWidth() end))
end

-- A TrueType size whose glyphs (all rendered when the font is made) would
-- take more memory than the system has is refused, instead of the process
-- being killed for running out of it.
for _, size in ipairs({1025, 20000, 2 ^ 31 - 1}) do
	print("font size " .. size, outcome(function() return kivo.graphics.newFont(size) end))
end

-- Objects sent to a worker that has not opened their modules: the worker's
-- handles release them when it ends (the sanitizer build's leak check sees
-- any that stays), and a handle taken before its module was opened gets
-- its methods once the module is.
do
	local worker = kivo.thread.newThread("early", kivo.filesystem.newFileData([[
		local me = kivo.thread.getThread()
		local picture, sound, file = me:receive("picture"), me:receive("sound"), me:receive("file")
		me:send("kinds", type(picture) .. " " .. type(sound) .. " " .. type(file))
		require("kivo.image")
		me:send("width", picture:getWidth())
	]], "early.lua"))
	worker:send("picture", kivo.image.newImageData(5, 1))
	worker:send("sound", kivo.sound.newSoundData(10))
	worker:send("file", kivo.filesystem.newFileData("abc", "abc.txt"))
	worker:start()
	worker:wait()
	print("worker without the modules", worker:receive("kinds"), worker:receive("width"), worker:receive("error"))
end

-- A worker changing the identity while the main state reads the save
-- directory: each read is one whole directory, never freed text.
do
	local worker = kivo.thread.newThread("identities", kivo.filesystem.newFileData([[
		require("kivo.filesystem")
		local names = {string.rep("a", 100), string.rep("b", 300)}
		for i = 1, 3000 do
			kivo.filesystem.setIdentity(names[i % 2 + 1])
		end
		kivo.thread.getThread():send("done", true)
	]], "identities.lua"))
	worker:start()
	local whole = true
	repeat
		local directory = kivo.filesystem.getSaveDirectory()
		local name = directory:match("/kivo/(.*)$") or ""
		if name ~= "" and name ~= string.rep("a", 100) and name ~= string.rep("b", 300) and name ~= "regressions" then
			whole = false
		end
	until worker:peek("done") or worker:peek("error")
	worker:wait()
	print("identity changed by a worker", whole, worker:receive("error"))
end

-- Physics objects holding values of a worker's state (callbacks, shape
-- data), kept in a slot after the worker has ended and its state has
-- closed: their values are gone, and releasing them leaves the closed
-- state alone.
do
	local worker = kivo.thread.newThread("physics", kivo.filesystem.newFileData([[
		require("kivo.physics")
		local p = kivo.physics
		local world = p.newWorld(-100, -100, 100, 100, 0, 10)
		world:setCallbacks(function() end, function() end)
		local ground = p.newBody(world, 0, 20, 0)
		p.newRectangleShape(ground, 100, 10):setData({"ground"})
		local ball = p.newBody(world, 0, 10, 1, 1)
		local shape = p.newCircleShape(ball, 6)
		shape:setData({"ball"})
		local main = kivo.thread.getThread("main")
		main:send("world", world)
		main:send("shape", shape)
	]], "physics.lua"))
	worker:start()
	worker:wait()
	worker = nil
	collectgarbage("collect")
	local main = kivo.thread.getThread()
	local world, shape = main:receive("world"), main:receive("shape")
	print("objects of a closed state", shape:getData(), outcome(function() world:update(0.1) end),
		world:getCallbacks())
	world, shape = nil, nil
	collectgarbage("collect")
	print("released")
end

-- The same objects while their worker still runs: their values live in
-- the worker's state, which the main state cannot take them from, so the
-- main state sees no shape data and no callbacks.
do
	local worker = kivo.thread.newThread("physics_alive", kivo.filesystem.newFileData([[
		require("kivo.physics")
		local p = kivo.physics
		local world = p.newWorld(-100, -100, 100, 100, 0, 10)
		local touched = 0
		world:setCallbacks(function() touched = touched + 1 end)
		local ground = p.newBody(world, 0, 20, 0)
		p.newRectangleShape(ground, 100, 10):setData({"ground"})
		local ball = p.newBody(world, 0, 10, 1, 1)
		local shape = p.newCircleShape(ball, 6)
		shape:setData({"ball"})
		local main = kivo.thread.getThread("main")
		main:send("world", world)
		main:send("shape", shape)
		kivo.thread.getThread():demand("done")
		main:send("touched", touched)
	]], "physics_alive.lua"))
	worker:start()
	local main = kivo.thread.getThread()
	local world, shape = main:demand("world"), main:demand("shape")
	local stepped = outcome(function()
		for _ = 1, 30 do
			world:update(0.1)
		end
	end)
	print("objects of a running worker", shape:getData(), stepped, world:getCallbacks())
	worker:send("done", true)
	worker:wait()
	print("its callbacks ran", main:receive("touched"), worker:receive("error"))
	world, shape = nil, nil
	collectgarbage("collect")
end

-- Shape data set to nil, set again and let go of with its shape.
do
	local world = kivo.physics.newWorld(-100, -100, 100, 100)
	local shapes = {}
	for i = 1, 20 do
		local shape = kivo.physics.newCircleShape(kivo.physics.newBody(world, i, 0, 1, 1), 1)
		shape:setData(nil)
		if i % 2 == 0 then
			shape:setData({i})
		end
		shapes[i] = shape
	end
	shapes[3]:setData(nil)
	shapes, world = nil, nil
	collectgarbage("collect")
	print("nil shape data let go of")
end

-- Text with spaces (glyphs without pixels) scaled, mirrored and turned,
-- by the transform and by print's own arguments.
do
	local G = kivo.graphics
	local forms = {
		{"scaled", 0, 0.5, 0.5}, {"mirrored", 0, -1, 1}, {"flattened", 0, 1, 1e-300},
		{"turned", 0.5, 2, 2}, {"turned a little", 1e-4, 1, 1},
	}
	for _, form in ipairs(forms) do
		local name, angle, sx, sy = form[1], form[2], form[3], form[4]
		G.push()
		G.rotate(angle)
		G.scale(sx, sy)
		local transformed = outcome(function() G.print("a b", 10, 10); G.printf("c d", 10, 30, 100, "center") end)
		G.pop()
		local own = outcome(function() G.print("a b", 10, 10, angle, sx, sy) end)
		print("text with spaces " .. name, transformed, own)
	end
end

kivo.event.push("q")
