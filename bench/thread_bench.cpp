// Message passing between Lua states through the thread module, in-process
// with the engine library, beside a C++ queue doing the same work:
//   build-x/bench/kivo_thread_bench [rounds [payload [kivo|native]]]
// A payload named measures that one alone, on both sides or on the side
// named, and skips the eight workers: the form a profiler is run on.
//
// Round trips: the main state sends a value to a worker through send, the
// worker takes it with demand and sends it back, and the main state takes it
// with demand. The native side is two std::mutex and std::condition_variable
// queues between two std::threads, the main thread pushing a copy of its
// value and the echo thread moving what it pops back. Payloads, the same on
// both sides:
//   numbers: the trip's counter (a double);
//   strings: 1 KiB strings, a different one of 256 for each trip;
//   tables:  eight enemies {name = "orc", x = 12.5, y = 40, hp = 3,
//            alive = true} (a vector of structs on the native side).
// Each round measures every payload on each side in turn; the figures are
// the medians of the rounds, in processor time of the whole process (both
// threads, user and system) per round trip, so the time the machine spends
// on other work meanwhile is not counted; wall-clock time is printed beside
// it. Last lines, one per payload: "ratio <payload> <Kivo / native>".
//
// Then, for scale: messages per second when eight workers each exchange
// 10000 messages (numbers, strings and image data, as in the stress test)
// with the main state.
#include "common/StateMemory.h"
#include "common/binding.h"
#include "common/rootloader.h"
#include "median.h"
#include "timing.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

const int STRING_BYTES = 1024;
const int STRING_POOL = 256;
const int ENEMIES = 8;

const char *const payloads[] = {"numbers", "strings", "tables"};
const int PAYLOADS = 3;
// Round trips per measurement, per payload.
const int TRIPS[PAYLOADS] = {20000, 20000, 10000};

const char *const benchCode = R"(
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

local pool = {}
for i = 1, STRING_POOL do
	pool[i] = string.format('%04d', i) .. string.rep(string.char(65 + i % 26), STRING_BYTES - 4)
end
local enemies = {}
for i = 1, ENEMIES do
	enemies[i] = {name = 'orc', x = 12.5, y = 40, hp = 3, alive = true}
end
local make = {
	numbers = function(i) return i end,
	strings = function(i) return pool[i % STRING_POOL + 1] end,
	tables = function() return enemies end,
}

-- Processor and wall-clock seconds for n round trips of the payload.
function trips(kind, n)
	local value = make[kind]
	for i = 1, 100 do echo:send('in', value(i)); main:demand('out') end
	local cpu, wall = os.clock(), now()
	for i = 1, n do
		echo:send('in', value(i))
		main:demand('out')
	end
	return os.clock() - cpu, now() - wall
end

function finish()
	echo:send('in', false)
	echo:wait()
end

function stress()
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
	local started = now()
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
	return 2 * WORKERS * N / (now() - started)
end
)";

// A queue between threads as C++ code writes one.
template <typename T>
class Queue
{
public:
	void push(T value)
	{
		{
			std::lock_guard<std::mutex> lock(mutex);
			items.push_back(std::move(value));
		}
		ready.notify_one();
	}

	T pop()
	{
		std::unique_lock<std::mutex> lock(mutex);
		ready.wait(lock, [this]() { return !items.empty(); });
		T value = std::move(items.front());
		items.pop_front();
		return value;
	}

private:
	std::mutex mutex;
	std::condition_variable ready;
	std::deque<T> items;
};

struct Enemy
{
	std::string name;
	double x, y, hp;
	bool alive;
};

struct Times
{
	double cpu, wall;
};

double wallSeconds()
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Round trips of value(i) through two queues and an echo thread; the
// message { true, ... } ends the echo.
template <typename T, typename Make>
Times nativeTrips(const Make &value, int n)
{
	struct Packet
	{
		bool stop;
		T value;
	};
	Queue<Packet> in, out;
	std::thread echo([&]() {
		for (;;)
		{
			Packet p = in.pop();
			if (p.stop)
				break;
			out.push(std::move(p));
		}
	});
	for (int i = 0; i < 100; i++)
	{
		in.push(Packet{false, value(i)});
		out.pop();
	}
	const double cpu = processorNs(), wall = wallSeconds();
	for (int i = 0; i < n; i++)
	{
		in.push(Packet{false, value(i)});
		out.pop();
	}
	Times t{(processorNs() - cpu) / 1e9, wallSeconds() - wall};
	in.push(Packet{true, T()});
	echo.join();
	return t;
}

Times native(int payload, int n)
{
	static std::vector<std::string> pool;
	static std::vector<Enemy> enemies;
	if (pool.empty())
	{
		for (int i = 1; i <= STRING_POOL; i++)
		{
			char head[8];
			snprintf(head, sizeof(head), "%04d", i);
			pool.push_back(head + std::string(STRING_BYTES - 4, (char) (65 + i % 26)));
		}
		enemies.assign(ENEMIES, Enemy{"orc", 12.5, 40, 3, true});
	}
	switch (payload)
	{
	case 0:
		return nativeTrips<double>([](int i) { return (double) i; }, n);
	case 1:
		return nativeTrips<std::string>([](int i) { return pool[i % STRING_POOL]; }, n);
	default:
		return nativeTrips<std::vector<Enemy>>([](int) { return enemies; }, n);
	}
}

void fail(lua_State *L)
{
	fprintf(stderr, "kivo_thread_bench: %s\n", lua_tostring(L, -1));
	exit(1);
}

Times kivoTrips(lua_State *L, int payload, int n)
{
	lua_getglobal(L, "trips");
	lua_pushstring(L, payloads[payload]);
	lua_pushinteger(L, n);
	if (lua_pcall(L, 2, 2, 0) != 0)
		fail(L);
	Times t{lua_tonumber(L, -2), lua_tonumber(L, -1)};
	lua_pop(L, 2);
	return t;
}

void call(lua_State *L, const char *function, int results)
{
	lua_getglobal(L, function);
	if (lua_pcall(L, 0, results, 0) != 0)
		fail(L);
}

} // namespace

int main(int argc, char **argv)
{
	const int rounds = argc > 1 ? atoi(argv[1]) : 5;
	int only = -1;
	for (int p = 0; argc > 2 && p < PAYLOADS; p++)
	{
		if (strcmp(argv[2], payloads[p]) == 0)
			only = p;
	}
	const char *side = argc > 3 ? argv[3] : "";
	const bool kivoSide = strcmp(side, "native") != 0, nativeSide = strcmp(side, "kivo") != 0;
	if (rounds < 1 || (argc > 2 && only < 0) || argc > 4 || (argc > 3 && kivoSide == nativeSide))
	{
		fprintf(stderr, "usage: %s [rounds [numbers|strings|tables [kivo|native]]]\n", argv[0]);
		return 2;
	}
	const int first = only < 0 ? 0 : only, last = only < 0 ? PAYLOADS - 1 : only;
	// Every thread on the processor this one runs on, as on the handheld's
	// single core: a message is then a wake-up and a switch of threads on
	// that processor, whatever the other processors are doing.
	cpu_set_t one;
	CPU_ZERO(&one);
	CPU_SET(sched_getcpu(), &one);
	if (sched_setaffinity(0, sizeof(one), &one) != 0)
		perror("kivo_thread_bench: sched_setaffinity");
	lua_State *L = kivo::luax_newstate();
	if (lua_cpcall(L, kivo::luax_openstate, nullptr) != 0)
		fail(L);
	lua_pushinteger(L, STRING_BYTES);
	lua_setglobal(L, "STRING_BYTES");
	lua_pushinteger(L, STRING_POOL);
	lua_setglobal(L, "STRING_POOL");
	lua_pushinteger(L, ENEMIES);
	lua_setglobal(L, "ENEMIES");
	if (luaL_dostring(L, benchCode) != 0)
		fail(L);

	std::vector<double> kivoCpu[PAYLOADS], kivoWall[PAYLOADS], nativeCpu[PAYLOADS], nativeWall[PAYLOADS];
	for (int r = 0; r < rounds; r++)
	{
		for (int p = first; p <= last; p++)
		{
			const Times k = kivoSide ? kivoTrips(L, p, TRIPS[p]) : Times{0, 0};
			const Times n = nativeSide ? native(p, TRIPS[p]) : Times{0, 0};
			kivoCpu[p].push_back(k.cpu / TRIPS[p] * 1e6);
			kivoWall[p].push_back(k.wall / TRIPS[p] * 1e6);
			nativeCpu[p].push_back(n.cpu / TRIPS[p] * 1e6);
			nativeWall[p].push_back(n.wall / TRIPS[p] * 1e6);
		}
		lua_gc(L, LUA_GCCOLLECT, 0);
	}
	call(L, "finish", 0);
	std::vector<double> rates;
	for (int r = 0; r < rounds && only < 0; r++)
	{
		call(L, "stress", 1);
		rates.push_back(lua_tonumber(L, -1));
		lua_pop(L, 1);
		lua_gc(L, LUA_GCCOLLECT, 0);
	}
	kivo::luax_closestate(L);

	printf("kivo_thread_bench: round trips main -> worker -> main, median of %d rounds, us per round trip\n", rounds);
	printf("%-10s %14s %14s %14s %14s\n", "payload", "Kivo cpu", "native cpu", "Kivo wall", "native wall");
	for (int p = first; p <= last; p++)
	{
		printf("%-10s %14.2f %14.2f %14.2f %14.2f\n", payloads[p], median(kivoCpu[p]), median(nativeCpu[p]),
			median(kivoWall[p]), median(nativeWall[p]));
	}
	if (only < 0)
		printf("8 workers x 10000 messages each way: %.0f messages/s\n", median(rates));
	for (int p = first; p <= last; p++)
		printf("ratio %s %.2f\n", payloads[p], median(kivoCpu[p]) / median(nativeCpu[p]));
	return 0;
}
