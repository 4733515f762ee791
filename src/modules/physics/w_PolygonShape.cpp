/*
 * Binds getPoints for polygon shapes and registers it along with the methods shared by all shapes.
 */
#include "modules/physics/w_PolygonShape.h"

#include "modules/physics/w_Shape.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

PolygonShape *luax_checkpolygonshape(lua_State *L, int idx)
{
	return luax_checktype<PolygonShape>(L, idx, "PolygonShape", PHYSICS_POLYGON_SHAPE_T);
}

static int w_PolygonShape_getPoints(lua_State *L)
{
	PolygonShape *t = luax_checkpolygonshape(L, 1);
	lua_remove(L, 1);
	// Reserves two slots per vertex before the lock is taken, because growing the stack can
	// allocate or raise, and neither may happen under it.
	luaL_checkstack(L, 2 * PolygonShape::MAX_VERTICES, nullptr);
	int results = 0;
	luax_locked(L, t, [&]() { results = t->getPoints(L); });
	return results;
}

static const luaL_Reg functions[] = {
	{"getPoints", w_PolygonShape_getPoints},
	{nullptr, nullptr},
};

int luaopen_polygonshape(lua_State *L)
{
	luax_register_type(L, "PolygonShape", functions);
	return luax_register_type(L, "PolygonShape", w_Shape_functions);
}

} // box2d
} // physics
} // kivo
