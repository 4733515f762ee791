/*
 * Lets other bindings check for a polygon shape argument and lets the physics module register the
 * PolygonShape type.
 */
#ifndef KIVO_PHYSICS_W_POLYGON_SHAPE_H
#define KIVO_PHYSICS_W_POLYGON_SHAPE_H

#include "modules/physics/box2d/PolygonShape.h"
#include "modules/physics/w_Physics.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

PolygonShape *luax_checkpolygonshape(lua_State *L, int idx);
int luaopen_polygonshape(lua_State *L);

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_W_POLYGON_SHAPE_H
