#include "modules/thread/sdl/Thread.h"

#include "common/Exception.h"
#include "common/StrongRef.h"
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

static std::vector<char> copyCode(Data *code)
{
	std::vector<char> copy;
	if (code != nullptr)
	{
		const char *bytes = (const char *) code->getData();
		copy.assign(bytes, bytes + code->getSize());
		copy.push_back(0);
	}
	return copy;
}

Thread::Thread(ThreadModule *module, const std::string &name, Data *code)
	: module(module)
	, name(name)
	, code(copyCode(code))
	, startable(code != nullptr)
	, mutex(SDL_CreateMutex())
	, cond(SDL_CreateCond())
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

void Thread::send(const std::string &slot, ThreadVariant *v)
{
	ThreadVariant *old = nullptr;
	{
		MutexLock lock(mutex);
		old = data.setValue(slot, v);
	}
	SDL_CondBroadcast(cond);
	if (old != nullptr)
		old->release();
}

ThreadVariant *Thread::receive(const std::string &slot)
{
	MutexLock lock(mutex);
	return data.takeValue(slot);
}

ThreadVariant *Thread::peek(const std::string &slot)
{
	MutexLock lock(mutex);
	ThreadVariant *v = data.getValue(slot);
	if (v != nullptr)
		v->retain();
	return v;
}

ThreadVariant *Thread::demand(const std::string &slot, const Thread *waiter)
{
	static const std::string errorSlot = "error";
	MutexLock lock(mutex);
	for (;;)
	{
		ThreadVariant *v = data.takeValue(slot);
		if (v != nullptr)
			return v;
		if (data.getValue(errorSlot) != nullptr)
			return nullptr;
		if (waiter == nullptr)
			SDL_CondWait(cond, mutex);
		else if (waiter->isKilled())
			return nullptr;
		else
			SDL_CondWaitTimeout(cond, mutex, KILL_POLL_MS);
	}
}

Thread *Thread::current()
{
	return currentWorker;
}

void Thread::reportError(const char *message, size_t length)
{
	char failure[Exception::BUFFER_SIZE];
	luax_try(
		[&]() {
			StrongRef<ThreadVariant> v(new ThreadVariant(message, length));
			send("error", v.get());
		},
		failure);
}

// Apart from threadfunc, whose frame a cancelled thread never leaves: that
// frame holds no local whose address is taken, which the address sanitizer
// would leave guarded on the cancelled thread's stack.
void Thread::reportError(lua_State *L)
{
	size_t length = 0;
	const char *message = lua_tolstring(L, -1, &length);
	if (message == nullptr)
	{
		message = "(error object is not a string)";
		length = strlen(message);
	}
	reportError(message, length);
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

int threadfunc(void *thread)
{
	Thread *t = (Thread *) thread;
	currentWorker = t;

	lua_State *L = luaL_newstate();
	if (L == nullptr)
		t->reportError("Out of memory.", strlen("Out of memory."));
	else
	{
		t->setState(L);
		lua_sethook(L, killHook, LUA_MASKCOUNT, KILL_CHECK_INSTRUCTIONS);
		const char *code = t->code.data();
		if (lua_cpcall(L, luax_openstate, nullptr) != 0 || lua_cpcall(L, w_openworker, t) != 0
			|| luaL_loadbuffer(L, code, strlen(code), t->name.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0)
		{
			if (!t->isKilled())
				t->reportError(L);
		}
		t->setState(nullptr);
		lua_sethook(L, nullptr, 0, 0);
		lua_close(L);
	}

	currentWorker = nullptr;
	t->finish();
	luax_releaselocked(t);
	return 0;
}

} // sdl
} // thread
} // kivo
