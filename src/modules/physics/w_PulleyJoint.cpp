/*
 * Creates pulley joints for Lua and binds their anchors, lengths, constant and ratio. The
 * single-value methods use the helpers of w_Joint.h, which lock the world and check again that the
 * library joint exists; setMaxLengths does the same through luax_jointlocked with two values.
 */
#include "modules/physics/w_Joint.h"

#include "modules/physics/box2d/PulleyJoint.h"
#include "modules/physics/w_Body.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

static PulleyJoint *luax_checkpulleyjoint(lua_State *L, int idx)
{
	return luax_checkjoint<PulleyJoint>(L, idx, "PulleyJoint", PHYSICS_PULLEY_JOINT_T);
}

// Reads a pair from idx and idx + 1. x has its own statement because C++ leaves the order of call
// arguments open; this way a bad x is reported before a bad y.
static b2Vec2 luax_checkvector(lua_State *L, int idx)
{
	float x = luax_checkboundedfloat(L, idx);
	return b2Vec2(x, luax_checkboundedfloat(L, idx + 1));
}

int w_newPulleyJoint(lua_State *L)
{
	Body *body1 = luax_checkbody(L, 1);
	Body *body2 = luax_checkbody(L, 2);
	// Each vector takes two arguments, so the indices step by two: ground anchors at 3-4 and 5-6,
	// body anchors at 7-8 and 9-10. The ratio is then argument 11, and 1 when left out.
	b2Vec2 groundAnchor1 = luax_checkvector(L, 3);
	b2Vec2 groundAnchor2 = luax_checkvector(L, 5);
	b2Vec2 anchor1 = luax_checkvector(L, 7);
	b2Vec2 anchor2 = luax_checkvector(L, 9);
	float ratio = luax_optboundedfloat(L, 11, 1.0f);
	luax_pushnewin(L, "PulleyJoint", PHYSICS_PULLEY_JOINT_T, body1,
		[&]() { return new PulleyJoint(body1, body2, groundAnchor1, groundAnchor2, anchor1, anchor2, ratio); });
	return 1;
}

static int w_PulleyJoint_getGroundAnchors(lua_State *L)
{
	return luax_pushjointnumbers(L, luax_checkpulleyjoint(L, 1), &PulleyJoint::getGroundAnchors);
}

static int w_PulleyJoint_setMaxLengths(lua_State *L)
{
	PulleyJoint *t = luax_checkpulleyjoint(L, 1);
	// Either length may be left out and is then passed as 0, so a call with one number sets the
	// second length to 0 and does not keep its old value.
	float max1 = luax_optboundedfloat(L, 2, 0.0f);
	float max2 = luax_optboundedfloat(L, 3, 0.0f);
	luax_jointlocked(L, t, [&]() { t->setMaxLengths(max1, max2); });
	return 0;
}

static int w_PulleyJoint_getMaxLengths(lua_State *L)
{
	return luax_pushjointnumbers(L, luax_checkpulleyjoint(L, 1), &PulleyJoint::getMaxLengths);
}

static int w_PulleyJoint_setConstant(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkpulleyjoint(L, 1), &PulleyJoint::setConstant);
}

static int w_PulleyJoint_getConstant(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkpulleyjoint(L, 1), &PulleyJoint::getConstant);
}

static int w_PulleyJoint_getLength1(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkpulleyjoint(L, 1), &PulleyJoint::getLength1);
}

static int w_PulleyJoint_getLength2(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkpulleyjoint(L, 1), &PulleyJoint::getLength2);
}

static int w_PulleyJoint_setRatio(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkpulleyjoint(L, 1), &PulleyJoint::setRatio);
}

static int w_PulleyJoint_getRatio(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkpulleyjoint(L, 1), &PulleyJoint::getRatio);
}

static const luaL_Reg functions[] = {
	{"getGroundAnchors", w_PulleyJoint_getGroundAnchors},
	{"setMaxLengths", w_PulleyJoint_setMaxLengths},
	{"getMaxLengths", w_PulleyJoint_getMaxLengths},
	{"setConstant", w_PulleyJoint_setConstant},
	{"getConstant", w_PulleyJoint_getConstant},
	{"getLength1", w_PulleyJoint_getLength1},
	{"getLength2", w_PulleyJoint_getLength2},
	{"setRatio", w_PulleyJoint_setRatio},
	{"getRatio", w_PulleyJoint_getRatio},
	{nullptr, nullptr},
};

int luaopen_pulleyjoint(lua_State *L)
{
	return luax_register_joint(L, "PulleyJoint", functions);
}

} // box2d
} // physics
} // kivo
