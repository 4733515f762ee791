/*
 * Declares the body's argument check, which w_newDistanceJoint also uses, and the function that
 * registers its methods.
 */
#ifndef KIVO_PHYSICS_W_BODY_H
#define KIVO_PHYSICS_W_BODY_H

#include "modules/physics/box2d/Body.h"
#include "modules/physics/w_Physics.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

Body *luax_checkbody(lua_State *L, int idx);
int luaopen_body(lua_State *L);

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_W_BODY_H
