/*
 * Binds to Lua the methods that joints of any kind share and defines the helpers that the bindings
 * of single kinds build on. Apart from getType and destroy, a method passes argument 1 through
 * luax_checkjoint and hands a Joint member to a helper, which checks under the world's lock that
 * the library joint still exists. The kinds add these methods to their own through
 * luax_register_joint.
 */
#include "modules/physics/w_Joint.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

int luax_goneerror(lua_State *L, const char *name)
{
	return luaL_error(L, "Attempt to use a %s that is no longer in the world.", name);
}

Joint *luax_checkjoint(lua_State *L, int idx)
{
	return luax_checkjoint<Joint>(L, idx, "Joint", PHYSICS_JOINT_T);
}

static int w_Joint_getType(lua_State *L)
{
	// The kind stays known after the library joint has gone.
	Joint *t = luax_checktype<Joint>(L, 1, "Joint", PHYSICS_JOINT_T);
	const char *name = "";
	// Uses luax_lockedvalue and not luax_jointvalue, which would raise for a joint that has gone.
	Joint::getConstant(luax_lockedvalue(L, t, [&]() { return t->getType(); }), name);
	lua_pushstring(L, name);
	return 1;
}

static int w_Joint_getAnchors(lua_State *L)
{
	return luax_pushjointnumbers(L, luax_checkjoint(L, 1), &Joint::getAnchors);
}

static int w_Joint_getReactionForce(lua_State *L)
{
	return luax_pushjointnumbers(L, luax_checkjoint(L, 1), &Joint::getReactionForce);
}

static int w_Joint_getReactionTorque(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkjoint(L, 1), &Joint::getReactionTorque);
}

static int w_Joint_setCollideConnected(lua_State *L)
{
	return luax_setjointflag(L, luax_checkjoint(L, 1), &Joint::setCollideConnected);
}

static int w_Joint_getCollideConnected(lua_State *L)
{
	return luax_pushjointflag(L, luax_checkjoint(L, 1), &Joint::getCollideConnected);
}

// Works on the handle without asking whether the library joint exists, so a joint that went with
// its body can still be destroyed from Lua.
static int w_Joint_destroy(lua_State *L)
{
	return luax_destroyhandle(L, "Joint", PHYSICS_JOINT_T);
}

static const luaL_Reg functions[] = {
	{"getType", w_Joint_getType},
	{"getAnchors", w_Joint_getAnchors},
	{"getReactionForce", w_Joint_getReactionForce},
	{"getReactionTorque", w_Joint_getReactionTorque},
	{"setCollideConnected", w_Joint_setCollideConnected},
	{"getCollideConnected", w_Joint_getCollideConnected},
	{"destroy", w_Joint_destroy},
	{nullptr, nullptr},
};

int luax_register_joint(lua_State *L, const char *name, const luaL_Reg *methods)
{
	luax_register_type(L, name, methods);
	return luax_register_type(L, name, functions);
}

int luaopen_joint(lua_State *L)
{
	return luax_register_type(L, "Joint", functions);
}

} // box2d
} // physics
} // kivo
