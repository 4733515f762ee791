#ifndef KIVO_PHYSICS_W_PHYSICS_H
#define KIVO_PHYSICS_W_PHYSICS_H

#include "common/binding.h"
#include "modules/physics/box2d/WorldLock.h"

namespace kivo
{
namespace physics
{

// Runs f holding the lock of the world that object (a world, or anything
// with getLock()) belongs to, so another thread's calls on that world wait.
// f may push numbers, booleans and nil, which neither allocate nor raise,
// and must make no other Lua call: no Lua error may jump over the held lock,
// and Lua's collector, whose finalisers take world locks, must not run
// under it. An engine exception from f becomes a Lua error once the lock is
// let go.
template <typename T, typename F>
void luax_locked(lua_State *L, T *object, const F &f)
{
	char message[Exception::BUFFER_SIZE];
	bool ok = false;
	{
		box2d::WorldLock::Guard guard(object->getLock());
		ok = luax_try(f, message);
	}
	if (!ok)
		luax_error(L, message);
}

// The value f returns, computed as luax_locked runs f.
template <typename T, typename F>
auto luax_lockedvalue(lua_State *L, T *object, const F &f) -> decltype(f())
{
	decltype(f()) value{};
	luax_locked(L, object, [&]() { value = f(); });
	return value;
}

// luax_pushnew for an object made in the world of owner, under its lock.
template <typename T, typename F>
auto luax_pushnewin(lua_State *L, const char *name, TypeFlags flags, T *owner, const F &make) -> decltype(make())
{
	return luax_pushnew(L, name, flags, [&]() {
		box2d::WorldLock::Guard guard(owner->getLock());
		return make();
	});
}

// The method destroy of every physics handle (argument 1): gives up the
// reference the handle holds, once; later uses raise the released error and
// a second destroy does nothing.
int luax_destroyhandle(lua_State *L, const char *name, TypeFlags flags);

} // physics
} // kivo

#endif // KIVO_PHYSICS_W_PHYSICS_H
