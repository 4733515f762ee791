#include "modules/thread/sdl/Thread.h"

#include "common/Exception.h"
#include "common/StateMemory.h"
#include "common/binding.h"
#include "common/rootloader.h"
#include "modules/thread/sdl/MutexLock.h"
#include "modules/thread/sdl/ThreadModule.h"
#include "modules/thread/w_Thread.h"

#include <SDL_timer.h>

#include <cstring>

namespace kivo
{
namespace thread
{
namespace sdl
{

const char *const Thread::KILLED_MESSAGE = "Thread killed.";

// How often running code checks whether its thread was killed, in Lua
// instructions: a hook call per thousand costs next to nothing.
static const int KILL_CHECK_INSTRUCTIONS = 1000;
// How long kill waits for the code to stop by itself before the system
// cancels the thread.
static const Uint32 KILL_GRACE_MS = 2000;
// How often a worker waiting in demand checks whether it was killed.
static const Uint32 KILL_POLL_MS = 50;

// Each system thread runs at most one worker; the main thread none.
static thread_local Thread *currentWorker = nullptr;

// The registry keys of a worker's message handler and of its compiled
// chunk, between setting the state up and running the code.
static char handlerKey, chunkKey;

static const char *const ERROR_SLOT = "error";

static std::vector<char> copyCode(const char *code, size_t length)
{
	std::vector<char> copy;
	if (code != nullptr)
	{
		const void *zero = memchr(code, 0, length);
		copy.assign(code, zero != nullptr ? (const char *) zero : code + length);
		copy.push_back(0);
	}
	return copy;
}

// An error report, whole, on standard output at once.
static void printReport(const std::string &report)
{
	fwrite(report.data(), 1, report.size(), stdout);
	fputc('\n', stdout);
	fflush(stdout);
}

Thread::Thread(
	ThreadModule *module, const std::string &name, const char *code, size_t length, const std::string &chunkname)
	: module(module)
	, name(name)
	, code(copyCode(code, length))
	, chunkname(chunkname)
	, startable(code != nullptr)
	, mutex(SDL_CreateMutex())
	, cond(SDL_CreateCond())
	, waiting(0)
	, handle(nullptr)
	, finished(true)
	, state(nullptr)
	, killed(false)
{
	if (mutex == nullptr || cond == nullptr)
	{
		SDL_DestroyMutex(mutex);
		SDL_DestroyCond(cond);
		throw Exception("Could not create the locks of thread %s.", name.c_str());
	}
	module->retain();
}

Thread::~Thread()
{
	module->unregister(name);
	if (!report.empty())
		printReport(report);
	if (handle != nullptr)
	{
		// Only the finished run's return is left; on the thread itself it
		// cannot be joined.
		if (isSelf())
			module->adoptFinished(handle);
		else
			SDL_WaitThread(handle, nullptr);
	}
	SDL_DestroyCond(cond);
	SDL_DestroyMutex(mutex);
	module->release();
}

bool Thread::isSelf() const
{
	return handle != nullptr && SDL_GetThreadID(handle) == SDL_ThreadID();
}

void Thread::start()
{
	MutexLock lock(mutex);
	if (!startable || !finished)
		return;
	if (handle != nullptr)
	{
		SDL_WaitThread(handle, nullptr);
		handle = nullptr;
	}
	finished = false;
	killed = false;
	retain();
	handle = SDL_CreateThread(threadfunc, this);
	if (handle == nullptr)
	{
		finished = true;
		release();
		throw Exception("Could not start thread %s.", name.c_str());
	}
}

void Thread::wait()
{
	MutexLock lock(mutex);
	if (handle == nullptr || isSelf())
		return;
	while (!finished)
		SDL_CondWait(cond, mutex);
	if (handle != nullptr)
	{
		SDL_WaitThread(handle, nullptr);
		handle = nullptr;
	}
}

void Thread::kill()
{
	MutexLock lock(mutex);
	if (handle == nullptr || finished)
		return;
	killed = true;
	SDL_CondBroadcast(cond);
	if (isSelf())
		return;

	const Uint32 started = SDL_GetTicks();
	while (!finished)
	{
		const Uint32 waited = SDL_GetTicks() - started;
		if (waited >= KILL_GRACE_MS)
			break;
		SDL_CondWaitTimeout(cond, mutex, KILL_GRACE_MS - waited);
	}
	SDL_Thread *stopping = handle;
	handle = nullptr;
	if (finished)
	{
		SDL_WaitThread(stopping, nullptr);
		return;
	}

	// Blocked in a C function: cancelled where it stands. The collector
	// lock keeps it from being stopped inside a release; its state, its
	// references and whatever else it holds stay behind.
	finished = true;
	module->abandonState(state);
	state = nullptr;
	lock.unlock();
	CollectorLock collector;
	SDL_KillThread(stopping);
}

const std::string &Thread::getName() const
{
	return name;
}

bool Thread::isKilled() const
{
	return killed;
}

void Thread::send(const SlotName &slot, Message &m)
{
	bool wake = false;
	{
		MutexLock lock(mutex);
		data.store(slot, m);
		wake = waiting > 0;
	}
	if (wake)
		SDL_CondBroadcast(cond);
}

void Thread::noteRead(const SlotName &slot)
{
	if (slot.length == strlen(ERROR_SLOT) && memcmp(slot.bytes, ERROR_SLOT, slot.length) == 0)
		report.clear();
}

bool Thread::receive(const SlotName &slot, Message &out)
{
	MutexLock lock(mutex);
	if (!data.take(slot, out))
		return false;
	noteRead(slot);
	return true;
}

bool Thread::peek(const SlotName &slot, Message &out)
{
	MutexLock lock(mutex);
	if (!data.copy(slot, out))
		return false;
	noteRead(slot);
	return true;
}

bool Thread::demand(const SlotName &slot, Message &out, const Thread *waiter)
{
	static const SlotName errorSlot(ERROR_SLOT, strlen(ERROR_SLOT));
	MutexLock lock(mutex);
	for (;;)
	{
		if (data.take(slot, out))
		{
			noteRead(slot);
			return true;
		}
		if (data.holds(errorSlot))
			return false;
		if (waiter != nullptr && waiter->isKilled())
			return false;
		// kill broadcasts the killed thread's own condition variable under
		// its mutex, so a worker waiting on its own slots needs no timer
		// (in a virtual machine arming one costs as much as the wake-up);
		// one waiting on another thread's slots checks now and then.
		waiting++;
		if (waiter == nullptr || waiter == this)
			SDL_CondWait(cond, mutex);
		else
			SDL_CondWaitTimeout(cond, mutex, KILL_POLL_MS);
		waiting--;
	}
}

Thread *Thread::current()
{
	return currentWorker;
}

void Thread::reportError(const char *message, size_t length, const char *report, size_t reportLength)
{
	static const SlotName errorSlot(ERROR_SLOT, strlen(ERROR_SLOT));
	char failure[Exception::BUFFER_SIZE];
	std::string unread;
	luax_try(
		[&]() {
			std::string made;
			if (report != nullptr)
				made.assign(report, reportLength);
			else
				made = "Error in thread " + name + ": " + std::string(message, length);
			Message m;
			m.putString(message, length);
			{
				MutexLock lock(mutex);
				data.store(errorSlot, m);
				unread.swap(this->report);
				this->report.swap(made);
			}
			SDL_CondBroadcast(cond);
		},
		failure);
	if (!unread.empty())
		printReport(unread);
}

// Apart from threadfunc, whose frame a cancelled thread never leaves: that
// frame holds no local whose address is taken, which the address sanitizer
// would leave guarded on the cancelled thread's stack.
void Thread::reportError(lua_State *L, int handler)
{
	size_t length = 0;
	const char *message = lua_tolstring(L, -1, &length);
	if (message == nullptr)
	{
		message = "(error object is not a string)";
		length = strlen(message);
	}
	size_t reportLength = 0;
	const char *report = nullptr;
	if (handler != 0)
	{
		lua_getupvalue(L, handler, 3);
		report = lua_tolstring(L, -1, &reportLength);
	}
	reportError(message, length, report, reportLength);
}

void Thread::setState(lua_State *L)
{
	MutexLock lock(mutex);
	state = L;
}

void Thread::finish()
{
	{
		MutexLock lock(mutex);
		finished = true;
	}
	SDL_CondBroadcast(cond);
}

// The count hook of every worker state (coroutines inherit it): once the
// thread is killed, it raises an error at every instruction, so no pcall of
// the code can keep it running.
static void killHook(lua_State *L, lua_Debug *)
{
	if (currentWorker == nullptr || !currentWorker->isKilled())
		return;
	lua_sethook(L, killHook, LUA_MASKCOUNT, 1);
	luaL_error(L, "%s", Thread::KILLED_MESSAGE);
}

// The message handler of a worker's code: keeps the report of the error,
// "Error in thread NAME: " (upvalue 2) and the message followed by the
// traceback from where it was raised (through debug.traceback, upvalue 1,
// taken before the code ran), in upvalue 3, and returns the message as it
// is.
static int keepReport(lua_State *L)
{
	if (!lua_isfunction(L, lua_upvalueindex(1)))
		return 1;
	lua_pushvalue(L, lua_upvalueindex(1));
	lua_pushvalue(L, lua_upvalueindex(2));
	if (lua_isstring(L, 1))
		lua_pushvalue(L, 1);
	else
		lua_pushliteral(L, "(error object is not a string)");
	lua_concat(L, 2);
	// Level 2 leaves out this handler and the traceback function itself.
	lua_pushinteger(L, 2);
	lua_call(L, 2, 1);
	lua_replace(L, lua_upvalueindex(3));
	lua_settop(L, 1);
	return 1;
}

int Thread::prepare(lua_State *L)
{
	Thread *t = (Thread *) lua_touserdata(L, 1);
	lua_pushcfunction(L, luax_openstate);
	lua_call(L, 0, 0);
	lua_pushcfunction(L, w_openworker);
	lua_pushlightuserdata(L, t);
	lua_call(L, 1, 0);

	lua_pushlightuserdata(L, &handlerKey);
	lua_getglobal(L, "debug");
	lua_getfield(L, -1, "traceback");
	lua_replace(L, -2);
	lua_pushfstring(L, "Error in thread %s: ", t->name.c_str());
	lua_pushnil(L);
	lua_pushcclosure(L, keepReport, 3);
	lua_rawset(L, LUA_REGISTRYINDEX);

	const char *code = t->code.data();
	const char *chunkname = t->chunkname.empty() ? code : t->chunkname.c_str();
	lua_pushlightuserdata(L, &chunkKey);
	if (luaL_loadbuffer(L, code, strlen(code), chunkname) != 0)
		return lua_error(L);
	lua_rawset(L, LUA_REGISTRYINDEX);
	return 0;
}

int threadfunc(void *thread)
{
	Thread *t = (Thread *) thread;
	currentWorker = t;

	lua_State *L = luax_newstate();
	if (L == nullptr)
		t->reportError("Out of memory.", strlen("Out of memory."), nullptr, 0);
	else
	{
		t->setState(L);
		lua_sethook(L, killHook, LUA_MASKCOUNT, KILL_CHECK_INSTRUCTIONS);
		// The set-up and compiling report their message alone; the code's
		// own errors come with their traceback.
		int handler = 0;
		int status = lua_cpcall(L, Thread::prepare, t);
		if (status == 0)
		{
			lua_pushlightuserdata(L, &handlerKey);
			lua_rawget(L, LUA_REGISTRYINDEX);
			handler = lua_gettop(L);
			lua_pushlightuserdata(L, &chunkKey);
			lua_rawget(L, LUA_REGISTRYINDEX);
			status = lua_pcall(L, 0, 0, handler);
			if (status != LUA_ERRRUN)
				handler = 0;
		}
		if (status != 0 && !t->isKilled())
			t->reportError(L, handler);
		t->setState(nullptr);
		lua_sethook(L, nullptr, 0, 0);
		luax_closestate(L);
	}

	currentWorker = nullptr;
	t->finish();
	luax_releaselocked(t);
	return 0;
}

} // sdl
} // thread
} // kivo
