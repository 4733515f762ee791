/*
 * Creates prismatic joints for Lua and binds the methods particular to them. Most methods are one
 * line: luax_checkprismaticjoint vets argument 1, and a helper of w_Joint.h takes the world's
 * lock, checks again that the library joint exists and calls the given member. setLimits takes two
 * numbers, which the one-value helpers do not cover, so it reads them itself.
 * luaopen_prismaticjoint registers the table together with the methods common to joints.
 */
#include "modules/physics/w_Joint.h"

#include "modules/physics/box2d/PrismaticJoint.h"
#include "modules/physics/w_Body.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

// Fixes the type name and flag for this kind. When the library joint is gone, luax_goneerror
// raises and this does not return, so callers need no null test.
static PrismaticJoint *luax_checkprismaticjoint(lua_State *L, int idx)
{
	return luax_checkjoint<PrismaticJoint>(L, idx, "PrismaticJoint", PHYSICS_PRISMATIC_JOINT_T);
}

int w_newPrismaticJoint(lua_State *L)
{
	Body *body1 = luax_checkbody(L, 1);
	Body *body2 = luax_checkbody(L, 2);
	float x = luax_checkboundedfloat(L, 3);
	float y = luax_checkboundedfloat(L, 4);
	float ax = luax_checkboundedfloat(L, 5);
	float ay = luax_checkboundedfloat(L, 6);
	// Runs after all six arguments were read, so a bad number raises its error with no lock held
	// and nothing built. The lock is reached through body1.
	luax_pushnewin(L, "PrismaticJoint", PHYSICS_PRISMATIC_JOINT_T, body1,
		[&]() { return new PrismaticJoint(body1, body2, x, y, ax, ay); });
	return 1;
}

static int w_PrismaticJoint_getJointTranslation(lua_State *L)
{
	// The helper deduces its type from both the joint and the member pointer, so the member must
	// be declared in PrismaticJoint itself, be const and return float. One inherited from Joint
	// would not compile here.
	return luax_pushjointfloat(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::getJointTranslation);
}

static int w_PrismaticJoint_getJointSpeed(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::getJointSpeed);
}

static int w_PrismaticJoint_setMotorEnabled(lua_State *L)
{
	return luax_setjointflag(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::setMotorEnabled);
}

static int w_PrismaticJoint_isMotorEnabled(lua_State *L)
{
	return luax_pushjointflag(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::isMotorEnabled);
}

static int w_PrismaticJoint_setMaxMotorForce(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::setMaxMotorForce);
}

static int w_PrismaticJoint_getMaxMotorForce(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::getMaxMotorForce);
}

static int w_PrismaticJoint_setMotorSpeed(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::setMotorSpeed);
}

static int w_PrismaticJoint_getMotorSpeed(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::getMotorSpeed);
}

static int w_PrismaticJoint_getMotorForce(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::getMotorForce);
}

static int w_PrismaticJoint_setLimitsEnabled(lua_State *L)
{
	return luax_setjointflag(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::setLimitsEnabled);
}

static int w_PrismaticJoint_isLimitsEnabled(lua_State *L)
{
	return luax_pushjointflag(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::isLimitsEnabled);
}

static int w_PrismaticJoint_setUpperLimit(lua_State *L)
{
	// Changes one bound alone. A script that moves both by two calls lets other threads in between
	// them; setLimits does not.
	return luax_setjointfloat(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::setUpperLimit);
}

static int w_PrismaticJoint_setLowerLimit(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::setLowerLimit);
}

static int w_PrismaticJoint_getLowerLimit(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::getLowerLimit);
}

static int w_PrismaticJoint_getUpperLimit(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::getUpperLimit);
}

static int w_PrismaticJoint_setLimits(lua_State *L)
{
	PrismaticJoint *t = luax_checkprismaticjoint(L, 1);
	float lower = luax_checkboundedfloat(L, 2);
	float upper = luax_checkboundedfloat(L, 3);
	// Both bounds change under one lock hold, so another thread's getLimits cannot return one new
	// and one old value. The pair is passed on as given, without being sorted here.
	luax_jointlocked(L, t, [&]() { t->setLimits(lower, upper); });
	return 0;
}

static int w_PrismaticJoint_getLimits(lua_State *L)
{
	// The member pushes its numbers while the lock is held and returns how many, which becomes the
	// count of Lua results.
	return luax_pushjointnumbers(L, luax_checkprismaticjoint(L, 1), &PrismaticJoint::getLimits);
}

// The null pair ends the list, so new methods go before it.
static const luaL_Reg functions[] = {
	{"getJointTranslation", w_PrismaticJoint_getJointTranslation},
	{"getJointSpeed", w_PrismaticJoint_getJointSpeed},
	{"setMotorEnabled", w_PrismaticJoint_setMotorEnabled},
	{"isMotorEnabled", w_PrismaticJoint_isMotorEnabled},
	{"setMaxMotorForce", w_PrismaticJoint_setMaxMotorForce},
	{"getMaxMotorForce", w_PrismaticJoint_getMaxMotorForce},
	{"setMotorSpeed", w_PrismaticJoint_setMotorSpeed},
	{"getMotorSpeed", w_PrismaticJoint_getMotorSpeed},
	{"getMotorForce", w_PrismaticJoint_getMotorForce},
	{"setLimitsEnabled", w_PrismaticJoint_setLimitsEnabled},
	{"isLimitsEnabled", w_PrismaticJoint_isLimitsEnabled},
	{"setUpperLimit", w_PrismaticJoint_setUpperLimit},
	{"setLowerLimit", w_PrismaticJoint_setLowerLimit},
	{"setLimits", w_PrismaticJoint_setLimits},
	{"getLowerLimit", w_PrismaticJoint_getLowerLimit},
	{"getUpperLimit", w_PrismaticJoint_getUpperLimit},
	{"getLimits", w_PrismaticJoint_getLimits},
	{nullptr, nullptr},
};

int luaopen_prismaticjoint(lua_State *L)
{
	return luax_register_joint(L, "PrismaticJoint", functions);
}

} // box2d
} // physics
} // kivo
