// Message passing between Lua states through the thread module, in-process
// with the engine library:
//   build-x/bench/kivo_thread_bench [rounds]
// Figures, each the median of the rounds: the round trip of one number main
// -> worker -> main through send and demand, and messages per second when
// eight workers each exchange 10000 messages (numbers, strings and image
// data, as in the stress test) with the main state.
#include "common/binding.h"
#include "common/rootloader.h"
#include "median.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

static const char *const benchCode = R"(
require('kivo.filesystem')
require('kivo.image')
require('kivo.thread')
require('kivo.timer')
local main = kivo.thread.getThread()
local now = kivo.timer.getMicroTime

local echo = kivo.thread.newThread('echo', kivo.filesystem.newFileData([[
	local self, main = kivo.thread.getThread(), kivo.thread.getThread('main')
	while true do
		local v = self:demand('in')
		if v == false then break end
		main:send('out', v)
	end
]], 'echo.lua'))
echo:start()
local trips = 20000
for i = 1, 1000 do echo:send('in', i); main:demand('out') end
local started = now()
for i = 1, trips do
	echo:send('in', i)
	main:demand('out')
end
local roundTrip = (now() - started) / trips * 1e6
echo:send('in', false)
echo:wait()

local WORKERS, N = 8, 10000
local code = kivo.filesystem.newFileData([[
	require('kivo.image')
	local self, main = kivo.thread.getThread(), kivo.thread.getThread('main')
	local id, n = self:demand('id'), self:demand('n')
	local data = kivo.image.newImageData(1, 1)
	for k = 1, n do
		local kind = k % 3
		main:send('req' .. id, kind == 0 and k or kind == 1 and ('s' .. k) or data)
		self:demand('rep')
	end
]], 'stress.lua')
local workers = {}
started = now()
for i = 1, WORKERS do
	workers[i] = kivo.thread.newThread('stress' .. i, code)
	workers[i]:start()
	workers[i]:send('id', i)
	workers[i]:send('n', N)
end
for k = 1, N do
	for i = 1, WORKERS do
		workers[i]:send('rep', main:demand('req' .. i))
	end
end
for i = 1, WORKERS do workers[i]:wait() end
local perSecond = 2 * WORKERS * N / (now() - started)
return roundTrip, perSecond
)";

int main(int argc, char **argv)
{
	const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
	std::vector<double> trips, rates;
	for (int r = 0; r < rounds; r++)
	{
		lua_State *L = luaL_newstate();
		if (lua_cpcall(L, kivo::luax_openstate, nullptr) != 0 || luaL_dostring(L, benchCode) != 0)
		{
			fprintf(stderr, "%s\n", lua_tostring(L, -1));
			return 1;
		}
		trips.push_back(lua_tonumber(L, -2));
		rates.push_back(lua_tonumber(L, -1));
		lua_close(L);
	}
	printf("round trip main -> worker -> main: %.1f us\n", median(trips));
	printf("8 workers x 10000 messages each way: %.0f messages/s\n", median(rates));
	return 0;
}
