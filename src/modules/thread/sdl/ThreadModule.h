#ifndef KIVO_THREAD_SDL_THREAD_MODULE_H
#define KIVO_THREAD_SDL_THREAD_MODULE_H

#include "modules/thread/ThreadModule.h"
#include "modules/thread/sdl/Thread.h"

#include <SDL_mutex.h>
#include <SDL_thread.h>

#include <map>
#include <string>
#include <vector>

namespace kivo
{
namespace thread
{
namespace sdl
{

// The registry of thread names, with "main" in it from the start.
//
// Locks: the name lock guards the name map, the list of system threads
// waiting to be joined and the abandoned states. Lookups that hand out a reference also hold the
// collector lock: every last release of a Thread happens under it (Lua
// finalisers, messages, a worker's own reference), so a thread found
// in the map under it is never one being destroyed. Order: collector lock,
// then the name lock.
class ThreadModule : public thread::ThreadModule
{
public:
	// Registers "main", which holds a reference on the module: the module
	// lives until the process ends.
	ThreadModule();
	~ThreadModule();

	const char *getName() const override;

	// A new thread (one reference, the caller's) running the length bytes
	// of code in a chunk named chunkname (see Thread), or null when the name
	// is taken.
	Thread *newThread(const std::string &name, const char *code, size_t length, const std::string &chunkname);
	// The named thread with one more reference for the caller, or null.
	Thread *getThread(const std::string &name);
	Thread *getMainThread() const;
	unsigned getThreadCount();
	// Fills out with up to capacity threads in name order, each with one
	// more reference for the caller; returns how many are registered.
	unsigned getThreads(Thread **out, unsigned capacity);
	void unregister(const std::string &name) override;

	// Takes a finished system thread that could not be joined on itself
	// (its Thread was destroyed there); it is joined later.
	void adoptFinished(SDL_Thread *handle);

	// Keeps the state of a thread the system cancelled: stopped at an
	// arbitrary point, it cannot be closed safely, so it stays for the
	// life of the process, with everything it holds.
	void abandonState(lua_State *L);

private:
	void joinFinished();

	SDL_mutex *names;
	std::map<std::string, Thread *> threads;
	std::vector<SDL_Thread *> finished;
	std::vector<lua_State *> abandoned;
	Thread *mainThread;
};

} // sdl
} // thread
} // kivo

#endif // KIVO_THREAD_SDL_THREAD_MODULE_H
