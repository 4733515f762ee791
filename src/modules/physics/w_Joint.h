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
	if (!joint->isValid())
		luax_goneerror(L, name);
	return joint;
}

// Any kind of joint.
Joint *luax_checkjoint(lua_State *L, int idx);

// The shapes most joint methods share: argument 2 into a setter, a getter's
// result out. Setters run under luax_catchexcept, as some throw.
template <typename T>
int luax_setjointfloat(lua_State *L, T *joint, void (T::*set)(float))
{
	float value = luax_checkfloat(L, 2);
	luax_catchexcept(L, [&]() { (joint->*set)(value); });
	return 0;
}

template <typename T>
int luax_pushjointfloat(lua_State *L, T *joint, float (T::*get)() const)
{
	lua_pushnumber(L, (joint->*get)());
	return 1;
}

template <typename T>
int luax_setjointflag(lua_State *L, T *joint, void (T::*set)(bool))
{
	(joint->*set)(luax_toboolean(L, 2));
	return 0;
}

template <typename T>
int luax_pushjointflag(lua_State *L, T *joint, bool (T::*get)() const)
{
	luax_pushboolean(L, (joint->*get)());
	return 1;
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
