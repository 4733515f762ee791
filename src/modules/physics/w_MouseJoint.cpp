/*
 * Creates mouse joints for Lua and binds their target and maximum force. The force methods go
 * through the shared helpers of w_Joint.h, while setTarget reads its two numbers itself and then
 * enters luax_jointlocked.
 */
#include "modules/physics/w_Joint.h"

#include "modules/physics/box2d/MouseJoint.h"
#include "modules/physics/w_Body.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

static MouseJoint *luax_checkmousejoint(lua_State *L, int idx)
{
	return luax_checkjoint<MouseJoint>(L, idx, "MouseJoint", PHYSICS_MOUSE_JOINT_T);
}

int w_newMouseJoint(lua_State *L)
{
	Body *body = luax_checkbody(L, 1);
	float x = luax_checkboundedfloat(L, 2);
	float y = luax_checkboundedfloat(L, 3);
	// The arguments are read before this call because a bad one raises a Lua error, which must not
	// jump over a held lock. Only the construction runs under the lock of the body's world.
	luax_pushnewin(L, "MouseJoint", PHYSICS_MOUSE_JOINT_T, body, [&]() { return new MouseJoint(body, x, y); });
	return 1;
}

static int w_MouseJoint_setTarget(lua_State *L)
{
	MouseJoint *t = luax_checkmousejoint(L, 1);
	float x = luax_checkboundedfloat(L, 2);
	float y = luax_checkboundedfloat(L, 3);
	// One lock hold covers both coordinates, so another thread's getTarget cannot run halfway
	// through.
	luax_jointlocked(L, t, [&]() { t->setTarget(x, y); });
	return 0;
}

static int w_MouseJoint_getTarget(lua_State *L)
{
	return luax_pushjointnumbers(L, luax_checkmousejoint(L, 1), &MouseJoint::getTarget);
}

static int w_MouseJoint_setMaxForce(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkmousejoint(L, 1), &MouseJoint::setMaxForce);
}

static int w_MouseJoint_getMaxForce(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkmousejoint(L, 1), &MouseJoint::getMaxForce);
}

static const luaL_Reg functions[] = {
	{"setTarget", w_MouseJoint_setTarget},
	{"getTarget", w_MouseJoint_getTarget},
	{"setMaxForce", w_MouseJoint_setMaxForce},
	{"getMaxForce", w_MouseJoint_getMaxForce},
	{nullptr, nullptr},
};

int luaopen_mousejoint(lua_State *L)
{
	return luax_register_joint(L, "MouseJoint", functions);
}

} // box2d
} // physics
} // kivo
