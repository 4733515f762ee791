#ifndef KIVO_PHYSICS_W_SHAPE_H
#define KIVO_PHYSICS_W_SHAPE_H

#include "modules/physics/box2d/Shape.h"
#include "modules/physics/w_Physics.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

Shape *luax_checkshape(lua_State *L, int idx);
int luaopen_shape(lua_State *L);
// The methods every shape kind has, appended to each kind's own.
extern const luaL_Reg w_Shape_functions[];

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_W_SHAPE_H
