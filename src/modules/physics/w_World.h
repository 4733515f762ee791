/*
 * Declares the checked fetch of a World from a Lua stack slot and its type's registration.
 */
#ifndef KIVO_PHYSICS_W_WORLD_H
#define KIVO_PHYSICS_W_WORLD_H

#include "modules/physics/box2d/World.h"
#include "modules/physics/w_Physics.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

World *luax_checkworld(lua_State *L, int idx);
int luaopen_world(lua_State *L);

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_W_WORLD_H
