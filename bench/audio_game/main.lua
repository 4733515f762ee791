-- The audio benchmark's game (see bench/audio.sh). With "stream" it streams
-- music.ogg to its end with eight effects looping over it; with "music" it
-- streams the music alone; with "silent" it runs 2000 frames without a sound. Then it prints the CPU time of each of its
-- threads and its peak resident memory.
local mode = arg[#arg]
local frames = 0

local function readAll(path)
	local file = assert(io.open(path, "rb"))
	local text = file:read("*a")
	file:close()
	return text
end

local function report()
	local pid = readAll("/proc/self/stat"):match("^(%d+)")
	local tasks = io.popen("ls /proc/" .. pid .. "/task")
	for tid in tasks:lines() do
		local stat = readAll("/proc/" .. pid .. "/task/" .. tid .. "/stat")
		-- Fields after the command name: utime and stime are the 12th and 13th.
		local fields = {}
		for field in stat:match("%) (.*)"):gmatch("%S+") do
			fields[#fields + 1] = field
		end
		print(string.format("thread %s%s cpu %.2f s", tid, tid == pid and " (main)" or "",
			(fields[12] + fields[13]) / 100))
	end
	tasks:close()
	print("peak resident " .. readAll("/proc/self/status"):match("VmHWM:%s*(%d+ kB)"))
end

function kivo.load()
	if mode ~= "silent" then
		music = kivo.audio.newSource("music.ogg")
		music:play()
	end
	if mode == "stream" then
		effects = {}
		for i = 1, 8 do
			local data = kivo.sound.newSoundData(22050, 22050, 16, 1)
			for s = 0, 22049 do
				data:setSample(s, 0.1 * math.sin(s * i / 20))
			end
			effects[i] = kivo.audio.newSource(data)
			effects[i]:setLooping(true)
			effects[i]:play()
		end
	end
end

function kivo.update()
	frames = frames + 1
	local done
	if music then
		done = music:isStopped()
	else
		done = frames >= tonumber(os.getenv("KIVO_BENCH_FRAMES") or 2000)
	end
	if done then
		print(mode .. ": " .. frames .. " frames")
		report()
		kivo.event.push("q")
	end
end
