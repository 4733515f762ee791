/*
 * Lets Lua couple two existing joints through a gear joint and read or change its ratio, with the
 * accessors going through the shared joint helpers.
 */
#include "modules/physics/w_Joint.h"

#include "modules/physics/box2d/GearJoint.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

static GearJoint *luax_checkgearjoint(lua_State *L, int idx)
{
	return luax_checkjoint<GearJoint>(L, idx, "GearJoint", PHYSICS_GEAR_JOINT_T);
}

int w_newGearJoint(lua_State *L)
{
	Joint *joint1 = luax_checkjoint(L, 1);
	Joint *joint2 = luax_checkjoint(L, 2);
	// The ratio may be left out: given two joints alone, the gear joint is built with 1. It is
	// read before the lambda below runs, so a bad ratio raises its error before a joint is
	// created.
	float ratio = luax_optboundedfloat(L, 3, 1.0f);
	luax_pushnewin(
		L, "GearJoint", PHYSICS_GEAR_JOINT_T, joint1, [&]() { return new GearJoint(joint1, joint2, ratio); });
	return 1;
}

static int w_GearJoint_setRatio(lua_State *L)
{
	return luax_setjointfloat(L, luax_checkgearjoint(L, 1), &GearJoint::setRatio);
}

static int w_GearJoint_getRatio(lua_State *L)
{
	return luax_pushjointfloat(L, luax_checkgearjoint(L, 1), &GearJoint::getRatio);
}

static const luaL_Reg functions[] = {
	{"setRatio", w_GearJoint_setRatio},
	{"getRatio", w_GearJoint_getRatio},
	{nullptr, nullptr},
};

int luaopen_gearjoint(lua_State *L)
{
	return luax_register_joint(L, "GearJoint", functions);
}

} // box2d
} // physics
} // kivo
