-- Eight workers each exchange n messages with the main state (n from the
-- command line, 10000 by default), in order: none lost, none duplicated.
local n = tonumber(arg[#arg]) or 10000
local WORKERS = 8
local main = kivo.thread.getThread()
local workers = {}
for i = 1, WORKERS do
	workers[i] = kivo.thread.newThread("stress" .. i, "worker.lua")
	workers[i]:start()
	workers[i]:send("id", i)
	workers[i]:send("n", n)
end

local wrong = 0
for k = 1, n do
	local kind = k % 3
	for i = 1, WORKERS do
		local v = main:demand("req" .. i)
		local ok
		if kind == 0 then
			ok = v == k
		elseif kind == 1 then
			ok = v == "s" .. k
		else
			local r, g = v:getPixel(0, 0)
			ok = v:type() == "ImageData" and r == k % 256 and g == i
		end
		if not ok then
			wrong = wrong + 1
		end
		workers[i]:send("rep", v)
	end
end
local theirs = 0
for i = 1, WORKERS do
	theirs = theirs + main:demand("done" .. i)
	workers[i]:wait()
	if workers[i]:receive("error") then
		wrong = wrong + 1
	end
end
local left = 0
for i = 1, WORKERS do
	if main:receive("req" .. i) ~= nil or workers[i]:receive("rep") ~= nil then
		left = left + 1
	end
end
print("messages", 2 * WORKERS * n, "wrong here", wrong, "wrong there", theirs, "left over", left)

function kivo.run()
end
