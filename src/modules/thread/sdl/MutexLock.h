#ifndef KIVO_THREAD_SDL_MUTEX_LOCK_H
#define KIVO_THREAD_SDL_MUTEX_LOCK_H

#include <SDL_mutex.h>

namespace kivo
{
namespace thread
{
namespace sdl
{

// Holds an SDL mutex for the length of a scope (or until unlock). Only for
// C++ scopes: a Lua error's longjmp would skip the unlock. Cancelling a
// thread unwinds C++ frames, so it releases the mutex too.
class MutexLock
{
public:
	explicit MutexLock(SDL_mutex *mutex)
		: mutex(mutex)
	{
		SDL_mutexP(mutex);
	}

	~MutexLock() { unlock(); }

	void unlock()
	{
		if (mutex != nullptr)
			SDL_mutexV(mutex);
		mutex = nullptr;
	}

private:
	MutexLock(const MutexLock &) = delete;
	MutexLock &operator=(const MutexLock &) = delete;

	SDL_mutex *mutex;
};

} // sdl
} // thread
} // kivo

#endif // KIVO_THREAD_SDL_MUTEX_LOCK_H
