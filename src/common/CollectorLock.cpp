#include "common/CollectorLock.h"

#include <SDL.h>
#include <SDL_thread.h>

namespace kivo
{

SDL_mutex *_gcmutex = nullptr;
unsigned int _gcthread = 0;

// SDL 1.2 mutexes are recursive on every platform it threads on. The
// function-local static makes creating (and publishing) the lock safe when
// the first users race; later calls only read it.
static SDL_mutex *collectorMutex()
{
	static SDL_mutex *const mutex = []() {
		SDL_mutex *made = SDL_CreateMutex();
		_gcmutex = made;
		return made;
	}();
	return mutex;
}

CollectorLock::CollectorLock()
{
	SDL_mutexP(collectorMutex());
}

CollectorLock::~CollectorLock()
{
	SDL_mutexV(collectorMutex());
}

void luax_releaselocked(Object *object)
{
	CollectorLock lock;
	_gcthread = (unsigned int) SDL_ThreadID();
	object->release();
}

} // kivo
