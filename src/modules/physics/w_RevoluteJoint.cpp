/*
 * Creates revolute joints for Lua and binds their angle, speed, motor and limit methods. A call
 * goes from Lua through the function table to a wrapper, which checks the handle and passes a
 * RevoluteJoint member to a helper of w_Joint.h. The helper locks the world, checks the library
 * joint once more, since another thread may have removed it meanwhile, and calls the member.
 * luaopen_revolutejoint adds the methods common to joints when it registers the type.
 */
#include "modules/physics/w_Joint.h"

#include "modules/physics/box2d/RevoluteJoint.h"
#include "modules/physics/w_Body.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

// The wrappers below rely on this to reject a joint that left the world, but the answer holds only
// for that moment: the lock is let go before it returns.
static RevoluteJoint *luax_checkrevolutejoint(lua_State *L, int idx)
{
	return luax_checkjoint<RevoluteJoint>(L, idx, "RevoluteJoint", PHYSICS_REVOLUTE_JOINT_T);
}

int w_newRevoluteJoint(lua_State *L)
{
	Body *body1 = luax_checkbody(L, 1);
	Body *body2 = luax_checkbody(L, 2);
	float x = luax_checkboundedfloat(L, 3);
	float y = luax_checkboundedfloat(L, 4);
	// The lambda captures by reference, which works because luax_pushnewin runs it before this
	// function's locals end. It holds the lock of body1's world while the joint is made.
	luax_pushnewin(
		L, "RevoluteJoint", PHYSICS_REVOLUTE_JOINT_T, body1, [&]() { return new RevoluteJoint(body1, body2, x, y); });
	return 1;
}

static int w_RevoluteJoint_getJointAngle(lua_State *L)
{
	// The value is copied out under the lock and pushed to Lua after the lock is let go.
	return luax_pushjointfloat(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::getJointAngle);
}

static int w_RevoluteJoint_getJointSpeed(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::getJointSpeed);
}

static int w_RevoluteJoint_setMotorEnabled(lua_State *L)
{
	// Argument 2 is converted to a bool before the lock is taken, so the locked part makes no Lua
	// call.
	return luax_setjointflag(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::setMotorEnabled);
}

static int w_RevoluteJoint_isMotorEnabled(lua_State *L)
{
	return luax_pushjointflag(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::isMotorEnabled);
}

static int w_RevoluteJoint_setMaxMotorTorque(lua_State *L)
{
	// Argument 2 must pass luax_checkboundedfloat before the world is locked. Any further rule on
	// the value is up to the member.
	return luax_setjointfloat(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::setMaxMotorTorque);
}

static int w_RevoluteJoint_getMaxMotorTorque(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::getMaxMotorTorque);
}

static int w_RevoluteJoint_setMotorSpeed(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::setMotorSpeed);
}

static int w_RevoluteJoint_getMotorSpeed(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::getMotorSpeed);
}

static int w_RevoluteJoint_getMotorTorque(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::getMotorTorque);
}

static int w_RevoluteJoint_setLimitsEnabled(lua_State *L)
{
	return luax_setjointflag(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::setLimitsEnabled);
}

static int w_RevoluteJoint_isLimitsEnabled(lua_State *L)
{
	return luax_pushjointflag(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::isLimitsEnabled);
}

static int w_RevoluteJoint_setUpperLimit(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::setUpperLimit);
}

static int w_RevoluteJoint_setLowerLimit(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::setLowerLimit);
}

static int w_RevoluteJoint_getLowerLimit(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::getLowerLimit);
}

static int w_RevoluteJoint_getUpperLimit(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::getUpperLimit);
}

static int w_RevoluteJoint_setLimits(lua_State *L)
{
	RevoluteJoint *t = luax_checkrevolutejoint(L, 1);
	float lower = luax_checkboundedfloat(L, 2);
	float upper = luax_checkboundedfloat(L, 3);
	// Lower comes first, so setLimits(-1, 2) from Lua passes lower = -1 and upper = 2. One lock
	// hold covers the pair, which separate calls of setLowerLimit and setUpperLimit would not
	// give.
	luax_jointlocked(L, t, [&]() { t->setLimits(lower, upper); });
	return 0;
}

static int w_RevoluteJoint_getLimits(lua_State *L)
{
	// Returns both limits from one locked call, so they belong to the same moment.
	return luax_pushjointnumbers(L, luax_checkrevolutejoint(L, 1), &RevoluteJoint::getLimits);
}

// The strings are the names Lua scripts call, so renaming one breaks scripts even though the C++
// still compiles.
static const luaL_Reg functions[] = {
	{"getJointAngle", w_RevoluteJoint_getJointAngle},
	{"getJointSpeed", w_RevoluteJoint_getJointSpeed},
	{"setMotorEnabled", w_RevoluteJoint_setMotorEnabled},
	{"isMotorEnabled", w_RevoluteJoint_isMotorEnabled},
	{"setMaxMotorTorque", w_RevoluteJoint_setMaxMotorTorque},
	{"getMaxMotorTorque", w_RevoluteJoint_getMaxMotorTorque},
	{"setMotorSpeed", w_RevoluteJoint_setMotorSpeed},
	{"getMotorSpeed", w_RevoluteJoint_getMotorSpeed},
	{"getMotorTorque", w_RevoluteJoint_getMotorTorque},
	{"setLimitsEnabled", w_RevoluteJoint_setLimitsEnabled},
	{"isLimitsEnabled", w_RevoluteJoint_isLimitsEnabled},
	{"setUpperLimit", w_RevoluteJoint_setUpperLimit},
	{"setLowerLimit", w_RevoluteJoint_setLowerLimit},
	{"setLimits", w_RevoluteJoint_setLimits},
	{"getLowerLimit", w_RevoluteJoint_getLowerLimit},
	{"getUpperLimit", w_RevoluteJoint_getUpperLimit},
	{"getLimits", w_RevoluteJoint_getLimits},
	{nullptr, nullptr},
};

int luaopen_revolutejoint(lua_State *L)
{
	return luax_register_joint(L, "RevoluteJoint", functions);
}

} // box2d
} // physics
} // kivo
