#include "common/signals.h"

#include <lua.hpp>

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace kivo
{

// How long after the first signal Lua code still running is interrupted.
static const long long INTERRUPT_NANOSECONDS = 1000000000;
// How many instructions the hook lets pass between its looks at the clock.
static const int CHECK_INSTRUCTIONS = 1000;
// The first signal again within this many nanoseconds is the same request
// sent twice: timeout(1) sends its signal to the game and then to the
// game's process group.
static const long long REPEAT_NANOSECONDS = 250000000;

// Everything here is written by the handler, which runs on the main
// thread only, and read there (the quit request may be read on another
// thread too; it is a single flag).
static pthread_t mainThread;
static lua_State *volatile mainState = nullptr;
static volatile std::sig_atomic_t caught = 0;
static volatile std::sig_atomic_t quitRequested = 0;
static volatile std::sig_atomic_t interruptedBy = 0;
// When the first signal came, on the monotonic clock; the hook interrupts
// the Lua code still running one second later.
static volatile time_t caughtSeconds = 0;
static volatile long caughtNanoseconds = 0;

// Nanoseconds from the first signal to now.
static long long sinceCaught(const timespec &now)
{
	return (long long) (now.tv_sec - caughtSeconds) * 1000000000 + (now.tv_nsec - caughtNanoseconds);
}

static void onHook(lua_State *L, lua_Debug *)
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	if (sinceCaught(now) < INTERRUPT_NANOSECONDS)
		return;
	lua_sethook(L, nullptr, 0, 0);
	interruptedBy = caught;
	// The position of the code that was running, not of its caller.
	luaL_where(L, 0);
	lua_pushliteral(L, "interrupted");
	lua_concat(L, 2);
	lua_error(L);
}

static void onSignal(int signal)
{
	int error = errno;
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	if (!pthread_equal(pthread_self(), mainThread))
		pthread_kill(mainThread, signal);
	else if (caught == 0)
	{
		caught = signal;
		caughtSeconds = now.tv_sec;
		caughtNanoseconds = now.tv_nsec;
		quitRequested = 1;
		if (mainState != nullptr)
			lua_sethook(mainState, onHook, LUA_MASKCOUNT, CHECK_INSTRUCTIONS);
	}
	else if (signal != caught || sinceCaught(now) >= REPEAT_NANOSECONDS)
		_exit(128 + signal);
	errno = error;
}

void catchSignals(lua_State *L)
{
	mainThread = pthread_self();
	mainState = L;
	struct sigaction action = {};
	action.sa_handler = onSignal;
	// Neither handler runs inside the other: a second signal waits for the
	// first handler to end.
	sigemptyset(&action.sa_mask);
	sigaddset(&action.sa_mask, SIGINT);
	sigaddset(&action.sa_mask, SIGTERM);
	action.sa_flags = SA_RESTART;
	sigaction(SIGINT, &action, nullptr);
	sigaction(SIGTERM, &action, nullptr);
}

void forgetSignalState()
{
	lua_State *L = mainState;
	mainState = nullptr;
	if (L != nullptr)
		lua_sethook(L, nullptr, 0, 0);
}

bool takeQuitRequest()
{
	if (quitRequested == 0)
		return false;
	quitRequested = 0;
	return true;
}

int getInterruptSignal()
{
	return interruptedBy;
}

} // kivo
