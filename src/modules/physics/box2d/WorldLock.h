#ifndef KIVO_PHYSICS_BOX2D_WORLDLOCK_H
#define KIVO_PHYSICS_BOX2D_WORLDLOCK_H

#include "common/Object.h"

#include <mutex>

namespace kivo
{
namespace physics
{
namespace box2d
{

// The lock of one world, taken around every call on the world and on its
// bodies, shapes, joints and contacts, so threads that share a world take
// turns. It is recursive: a constructor that fails under it runs
// destructors that take it again. It is held only around engine code, never
// while Lua code runs or allocates: a finaliser run by Lua's collector takes
// the collector lock and then a world's, so holding a world's lock while
// waiting for the collector's would deadlock.
//
// Lifetime: the world holds one reference and every contact it made
// another, so the lock outlives every object that takes it.
class WorldLock : public Object
{
public:
	virtual ~WorldLock() {}

	void lock();
	void unlock();

	// Holds the lock for the length of a scope. Only for scopes that raise
	// no Lua error: a longjmp would skip the unlock.
	class Guard
	{
	public:
		explicit Guard(WorldLock *lock);
		~Guard();

	private:
		Guard(const Guard &) = delete;
		Guard &operator=(const Guard &) = delete;

		WorldLock *held;
	};

private:
	std::recursive_mutex mutex;
};

inline void WorldLock::lock()
{
	mutex.lock();
}

inline void WorldLock::unlock()
{
	mutex.unlock();
}

inline WorldLock::Guard::Guard(WorldLock *lock)
	: held(lock)
{
	held->lock();
}

inline WorldLock::Guard::~Guard()
{
	held->unlock();
}

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_WORLDLOCK_H
