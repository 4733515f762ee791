#ifndef KIVO_THREAD_SDL_THREAD_H
#define KIVO_THREAD_SDL_THREAD_H

#include "common/Data.h"
#include "common/Object.h"
#include "modules/thread/sdl/ThreadData.h"
#include "modules/thread/sdl/ThreadVariant.h"

#include <SDL_mutex.h>
#include <SDL_thread.h>
#include <lua.hpp>

#include <atomic>
#include <string>
#include <vector>

namespace kivo
{
namespace thread
{
namespace sdl
{

class ThreadModule;

// The body of every worker: runs the thread's code in a new Lua state.
int threadfunc(void *thread);

// A named thread and its message slots. "main" stands for the main state and
// has no code. Any state holding the object may send to and take from its
// slots; the one made with code can be started, waited for and killed.
//
// Locks: the thread's mutex guards its slots, its handle and its finished
// flag, and its condition variable is broadcast whenever a slot is filled or
// the thread finishes. No other lock is taken while it is held, and every
// variant taken out is released after it is unlocked.
class Thread : public Object
{
public:
	// The message that stops a killed thread's code.
	static const char *const KILLED_MESSAGE;

	// Retains the module; code (null for "main") is copied up to its first
	// zero byte. Throws when the locks cannot be made.
	Thread(ThreadModule *module, const std::string &name, Data *code);
	// Frees the name, and joins the finished system thread (or, on that
	// thread itself, hands it to the module to join).
	~Thread();

	// Runs the code in a fresh Lua state. Does nothing while it runs or
	// when there is no code; a finished run is joined first. The running
	// thread holds one reference on this object until it has ended.
	void start();
	// Waits until a started run has finished (not on the thread itself).
	void wait();
	// Stops a running thread: its code is stopped at the next Lua
	// instruction (or a demand's wake-up) and its state closed as usual.
	// A thread that has not stopped after a grace period (it is blocked in
	// a C function) is cancelled by the system, leaving its state and
	// whatever it holds behind.
	void kill();

	const std::string &getName() const;
	bool isKilled() const;

	// Stores v (retained) in the slot, replacing its value, and wakes every
	// demand.
	void send(const std::string &slot, ThreadVariant *v);
	// The slot's value, the slot emptied: the caller gets its reference.
	ThreadVariant *receive(const std::string &slot);
	// The slot's value with a new reference for the caller; the slot stays.
	ThreadVariant *peek(const std::string &slot);
	// Waits until the slot holds a value and takes it as receive does.
	// Null at once while the "error" slot holds a value, or when waiter (the
	// calling worker, null on the main state) is killed.
	ThreadVariant *demand(const std::string &slot, const Thread *waiter);

	// The worker running on the calling system thread, or null.
	static Thread *current();

private:
	friend int threadfunc(void *thread);

	// Stores the error message of the code, every byte of it, in the
	// "error" slot.
	void reportError(const char *message, size_t length);
	// The same for the error value on top of L.
	void reportError(lua_State *L);
	void setState(lua_State *L);
	// Marks the run finished and wakes wait and kill.
	void finish();
	bool isSelf() const;

	ThreadModule *module;
	const std::string name;
	// Zero-terminated; empty for "main".
	const std::vector<char> code;
	const bool startable;
	SDL_mutex *mutex;
	SDL_cond *cond;

	// Guarded by mutex.
	ThreadData data;
	SDL_Thread *handle;
	bool finished;
	// The running code's state, set by the worker while it runs.
	lua_State *state;

	// Read by the running code's checks without the mutex.
	std::atomic<bool> killed;
};

} // sdl
} // thread
} // kivo

#endif // KIVO_THREAD_SDL_THREAD_H
