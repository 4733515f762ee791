#ifndef KIVO_THREAD_SDL_THREAD_H
#define KIVO_THREAD_SDL_THREAD_H

#include "common/Object.h"
#include "modules/thread/Message.h"
#include "modules/thread/sdl/ThreadData.h"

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
// Locks: the thread's mutex guards its slots, its handle, its finished flag
// and its error report. Its condition variable is broadcast when the thread
// finishes or is killed, and when a slot is filled while a demand waits (a
// send that nobody waits for wakes nobody). No other lock is taken while it
// is held, and every message taken out is emptied after it is unlocked.
//
// A run that ends with an error leaves the message in the slot "error" and
// keeps a report of it (the message and the traceback where it was raised).
// The report is printed on standard output when it can no longer be read
// unless the slot was read first: when the object goes, or when the next
// run's error replaces it. Reading the slot (receive, peek or demand) takes
// the report back.
class Thread : public Object
{
public:
	// The message that stops a killed thread's code.
	static const char *const KILLED_MESSAGE;

	// Retains the module; the length bytes of code (null for "main") are
	// copied up to the first zero byte among them. The code's chunk is
	// named chunkname (as luaL_loadbuffer takes it), or, when chunkname is
	// empty, after the code itself, as Lua's loadstring names it. Throws
	// when the locks cannot be made.
	Thread(
		ThreadModule *module, const std::string &name, const char *code, size_t length, const std::string &chunkname);
	// Frees the name, prints an unread error report, and joins the
	// finished system thread (or, on that thread itself, hands it to the
	// module to join).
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

	// Puts m into the slot, replacing its message, and wakes the demands
	// waiting; m gets the message replaced (empty if none), for the caller
	// to empty once this returns. Throws std::bad_alloc, storing nothing.
	void send(const SlotName &slot, Message &m);
	// Moves the slot's message into out (empty), the slot emptied; false
	// when the slot is empty.
	bool receive(const SlotName &slot, Message &out);
	// Copies the slot's message into out (empty); the slot stays. Throws
	// std::bad_alloc.
	bool peek(const SlotName &slot, Message &out);
	// Waits until the slot holds a message and takes it as receive does.
	// False at once while the "error" slot holds a message, or when waiter
	// (the calling worker, null on the main state) is killed.
	bool demand(const SlotName &slot, Message &out, const Thread *waiter);

	// The worker running on the calling system thread, or null.
	static Thread *current();

private:
	friend int threadfunc(void *thread);

	// Run with lua_cpcall on a worker's new state, the thread as the
	// argument: sets the state up and compiles the code, leaving the chunk
	// and its message handler in the registry.
	static int prepare(lua_State *L);
	// Stores the error message of the code, every byte of it, in the
	// "error" slot, and keeps its report for printing: report (its
	// reportLength bytes), or, when null, the message after "Error in
	// thread NAME: ". An unread report it replaces is printed.
	void reportError(const char *message, size_t length, const char *report, size_t reportLength);
	// The same for the error value on top of L, with the report the
	// message handler at index handler kept (0 for none).
	void reportError(lua_State *L, int handler);
	// A read of the slot: takes the error report back when it is "error".
	void noteRead(const SlotName &slot);
	void setState(lua_State *L);
	// Marks the run finished and wakes wait and kill.
	void finish();
	bool isSelf() const;

	ThreadModule *module;
	const std::string name;
	// Zero-terminated; empty for "main".
	const std::vector<char> code;
	const std::string chunkname;
	const bool startable;
	SDL_mutex *mutex;
	SDL_cond *cond;

	// Guarded by mutex.
	ThreadData data;
	// How many demands wait on the condition variable.
	unsigned waiting;
	// The last error's report while it is unread, else empty.
	std::string report;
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
