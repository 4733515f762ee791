/*
 * Declares the argument check for circle shapes and the function that registers their Lua methods.
 */
#ifndef KIVO_PHYSICS_W_CIRCLE_SHAPE_H
#define KIVO_PHYSICS_W_CIRCLE_SHAPE_H

#include "modules/physics/box2d/CircleShape.h"
#include "modules/physics/w_Physics.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

CircleShape *luax_checkcircleshape(lua_State *L, int idx);
int luaopen_circleshape(lua_State *L);

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_W_CIRCLE_SHAPE_H
