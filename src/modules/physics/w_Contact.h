/*
 * Declares the argument check for contact handles and the function that registers their Lua
 * methods.
 */
#ifndef KIVO_PHYSICS_W_CONTACT_H
#define KIVO_PHYSICS_W_CONTACT_H

#include "modules/physics/box2d/Contact.h"
#include "modules/physics/w_Physics.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

Contact *luax_checkcontact(lua_State *L, int idx);
int luaopen_contact(lua_State *L);

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_W_CONTACT_H
