#ifndef KIVO_PHYSICS_W_JOINT_H
#define KIVO_PHYSICS_W_JOINT_H

#include "modules/physics/box2d/Joint.h"
#include "modules/physics/w_Physics.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

// Raises "Attempt to use a %s that is no longer in the world." for a joint
// the world destroyed with one of its bodies (or with itself); does not
// return.
int luax_goneerror(lua_State *L, const char *name);

// A joint handle of the given kind whose library joint exists.
template <typename T>
T *luax_checkjoint(lua_State *L, int idx, const char *name, TypeFlags flags)
{
	T *joint = luax_checktype<T>(L, idx, name, flags);
	if (!luax_lockedvalue(L, joint, [&]() { return joint->isValid(); }))
		luax_goneerror(L, name);
	return joint;
}

// Any kind of joint.
Joint *luax_checkjoint(lua_State *L, int idx);

// Runs f as luax_locked does, on a joint luax_checkjoint accepted. Its
// library joint may have gone since, by a call on another thread: that
// raises "Attempt to use a joint that is no longer in the world.".
template <typename T, typename F>
void luax_jointlocked(lua_State *L, T *joint, const F &f)
{
	luax_locked(L, joint, [&]() {
		if (!joint->isValid())
			throw Exception("Attempt to use a joint that is no longer in the world.");
		f();
	});
}

template <typename T, typename F>
auto luax_jointvalue(lua_State *L, T *joint, const F &f) -> decltype(f())
{
	decltype(f()) value{};
	luax_jointlocked(L, joint, [&]() { value = f(); });
	return value;
}

// The shapes most joint methods share: argument 2 into a setter, a getter's
// result out.
template <typename T>
int luax_setjointfloat(lua_State *L, T *joint, void (T::*set)(float))
{
	float value = luax_checkboundedfloat(L, 2);
	luax_jointlocked(L, joint, [&]() { (joint->*set)(value); });
	return 0;
}

template <typename T>
int luax_pushjointfloat(lua_State *L, T *joint, float (T::*get)() const)
{
	lua_pushnumber(L, luax_jointvalue(L, joint, [&]() { return (joint->*get)(); }));
	return 1;
}

template <typename T>
int luax_setjointflag(lua_State *L, T *joint, void (T::*set)(bool))
{
	bool flag = luax_toboolean(L, 2);
	luax_jointlocked(L, joint, [&]() { (joint->*set)(flag); });
	return 0;
}

template <typename T>
int luax_pushjointflag(lua_State *L, T *joint, bool (T::*get)() const)
{
	luax_pushboolean(L, luax_jointvalue(L, joint, [&]() { return (joint->*get)(); }));
	return 1;
}

// A member that pushes its numbers itself (which luax_locked allows).
template <typename T>
int luax_pushjointnumbers(lua_State *L, T *joint, int (T::*push)(lua_State *))
{
	return luax_jointvalue(L, joint, [&]() { return (joint->*push)(L); });
}

// Registers a joint kind's metatable with the kind's methods followed by
// those every joint has.
int luax_register_joint(lua_State *L, const char *name, const luaL_Reg *methods);

int luaopen_joint(lua_State *L);
int luaopen_mousejoint(lua_State *L);
int luaopen_distancejoint(lua_State *L);
int luaopen_prismaticjoint(lua_State *L);
int luaopen_revolutejoint(lua_State *L);
int luaopen_pulleyjoint(lua_State *L);
int luaopen_gearjoint(lua_State *L);

// The constructors of kivo.physics.
int w_newMouseJoint(lua_State *L);
int w_newDistanceJoint(lua_State *L);
int w_newPrismaticJoint(lua_State *L);
int w_newRevoluteJoint(lua_State *L);
int w_newPulleyJoint(lua_State *L);
int w_newGearJoint(lua_State *L);

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_W_JOINT_H
