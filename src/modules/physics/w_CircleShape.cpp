/*
 * Gives Lua a circle shape's radius and its centre in local and world terms, each read under the
 * lock and pushed afterwards.
 */
#include "modules/physics/w_CircleShape.h"

#include "modules/physics/w_Shape.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

CircleShape *luax_checkcircleshape(lua_State *L, int idx)
{
	return luax_checktype<CircleShape>(L, idx, "CircleShape", PHYSICS_CIRCLE_SHAPE_T);
}

static int w_CircleShape_getRadius(lua_State *L)
{
	CircleShape *t = luax_checkcircleshape(L, 1);
	lua_pushnumber(L, luax_lockedvalue(L, t, [&]() { return t->getRadius(); }));
	return 1;
}

template <void (CircleShape::*get)(float &, float &) const>
static int w_CircleShape_point(lua_State *L)
{
	CircleShape *t = luax_checkcircleshape(L, 1);
	float x = 0.0f, y = 0.0f;
	luax_locked(L, t, [&]() { (t->*get)(x, y); });
	lua_pushnumber(L, x);
	lua_pushnumber(L, y);
	return 2;
}

static const luaL_Reg functions[] = {
	{"getRadius", w_CircleShape_getRadius},
	{"getLocalCenter", w_CircleShape_point<&CircleShape::getLocalCenter>},
	{"getWorldCenter", w_CircleShape_point<&CircleShape::getWorldCenter>},
	{nullptr, nullptr},
};

int luaopen_circleshape(lua_State *L)
{
	// Two lists go under the one type name: the circle's own methods, then those in
	// w_Shape_functions. Dropping either call would leave that list unregistered for circles.
	luax_register_type(L, "CircleShape", functions);
	return luax_register_type(L, "CircleShape", w_Shape_functions);
}

} // box2d
} // physics
} // kivo
