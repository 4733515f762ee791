/*
 * Lets Lua create a distance joint between two bodies and read or change its length, frequency and
 * damping. The accessors fetch the joint from argument 1 and pass it with a member pointer to the
 * shared helpers luax_setjointfloat and luax_pushjointfloat. luaopen_distancejoint registers them;
 * the constructor function is not in that table.
 */
#include "modules/physics/w_Joint.h"

#include "modules/physics/box2d/DistanceJoint.h"
#include "modules/physics/w_Body.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

static DistanceJoint *luax_checkdistancejoint(lua_State *L, int idx)
{
	return luax_checkjoint<DistanceJoint>(L, idx, "DistanceJoint", PHYSICS_DISTANCE_JOINT_T);
}

int w_newDistanceJoint(lua_State *L)
{
	Body *body1 = luax_checkbody(L, 1);
	Body *body2 = luax_checkbody(L, 2);
	float x1 = luax_checkboundedfloat(L, 3);
	float y1 = luax_checkboundedfloat(L, 4);
	float x2 = luax_checkboundedfloat(L, 5);
	float y2 = luax_checkboundedfloat(L, 6);
	// The arguments are checked before this point, so a bad one raises its error before any joint
	// exists. The lambda captures the locals by reference, so it must run before this function
	// returns.
	luax_pushnewin(L, "DistanceJoint", PHYSICS_DISTANCE_JOINT_T, body1,
		[&]() { return new DistanceJoint(body1, body2, x1, y1, x2, y2); });
	return 1;
}

static int w_DistanceJoint_setLength(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkdistancejoint(L, 1), &DistanceJoint::setLength);
}

static int w_DistanceJoint_getLength(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkdistancejoint(L, 1), &DistanceJoint::getLength);
}

static int w_DistanceJoint_setFrequency(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkdistancejoint(L, 1), &DistanceJoint::setFrequency);
}

static int w_DistanceJoint_getFrequency(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkdistancejoint(L, 1), &DistanceJoint::getFrequency);
}

// Lua's damping is the joint's damping ratio, so this setter and its getter map to setDampingRatio
// and getDampingRatio.
static int w_DistanceJoint_setDamping(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkdistancejoint(L, 1), &DistanceJoint::setDampingRatio);
}

static int w_DistanceJoint_getDamping(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkdistancejoint(L, 1), &DistanceJoint::getDampingRatio);
}

static const luaL_Reg functions[] = {
	{"setLength", w_DistanceJoint_setLength},
	{"getLength", w_DistanceJoint_getLength},
	{"setFrequency", w_DistanceJoint_setFrequency},
	{"getFrequency", w_DistanceJoint_getFrequency},
	{"setDamping", w_DistanceJoint_setDamping},
	{"getDamping", w_DistanceJoint_getDamping},
	{nullptr, nullptr},
};

int luaopen_distancejoint(lua_State *L)
{
	return luax_register_joint(L, "DistanceJoint", functions);
}

} // box2d
} // physics
} // kivo
