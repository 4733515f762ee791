#include "common/signals.h"

#include <lua.hpp>

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace kivo
{

// How many instructions the hook lets pass between its looks at the clock.
static const int CHECK_INSTRUCTIONS = 1000;

// Everything here is written by the handler, which runs on the main
// thread only, and read there (the quit request may be read on another
// thread too; it is a single flag).
static pthread_t mainThread;
static lua_State *volatile mainState = nullptr;
static volatile std::sig_atomic_t caught = 0;
static volatile std::sig_atomic_t quitRequested = 0;
static volatile std::sig_atomic_t interruptedBy = 0;
// When the hook interrupts the Lua code still running: one second after
// the signal, on the monotonic clock.
static volatile time_t deadlineSeconds = 0;
static volatile long deadlineNanoseconds = 0;

static void onHook(lua_State *L, lua_Debug *)
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	if (now.tv_sec < deadlineSeconds
		|| (now.tv_sec == deadlineSeconds && now.tv_nsec < deadlineNanoseconds))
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
	if (!pthread_equal(pthread_self(), mainThread))
		pthread_kill(mainThread, signal);
	else if (caught != 0)
		_exit(128 + signal);
	else
	{
		caught = signal;
		quitRequested = 1;
		timespec now;
		clock_gettime(CLOCK_MONOTONIC, &now);
		deadlineSeconds = now.tv_sec + 1;
		deadlineNanoseconds = now.tv_nsec;
		if (mainState != nullptr)
			lua_sethook(mainState, onHook, LUA_MASKCOUNT, CHECK_INSTRUCTIONS);
	}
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
