#ifndef KIVO_COMMON_COLLECTOR_LOCK_H
#define KIVO_COMMON_COLLECTOR_LOCK_H

// The collector lock: one process-wide recursive lock, held around every
// release a Lua finaliser makes, around opening a module (taking or making
// its process-wide instance) and around killing a thread, so no thread is
// stopped, and no module made twice, in the middle of one of them. It is
// recursive, so a release that ends in a module's destructor may take it
// again. It is made on first use, safely when the first users race, and
// lives until the process ends. A holder raises no Lua error while it holds
// it: the longjmp would skip the unlock.

#include "common/Object.h"

struct SDL_mutex;

namespace kivo
{

// The lock itself, published once made, and the SDL thread id of the last
// thread that released an object under it.
extern SDL_mutex *_gcmutex;
extern unsigned int _gcthread;

// Holds the collector lock for the length of a scope.
class CollectorLock
{
public:
	CollectorLock();
	~CollectorLock();

private:
	CollectorLock(const CollectorLock &) = delete;
	CollectorLock &operator=(const CollectorLock &) = delete;
};

// Releases a reference on object under the collector lock.
void luax_releaselocked(Object *object);

} // kivo

#endif // KIVO_COMMON_COLLECTOR_LOCK_H
