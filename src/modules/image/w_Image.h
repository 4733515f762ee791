#ifndef KIVO_IMAGE_W_IMAGE_H
#define KIVO_IMAGE_W_IMAGE_H

#include "common/runtime.h"

namespace kivo
{
namespace image
{

// Pushes object as an owned userdata of the type name, taking over the
// caller's reference. When the type's metatable has not been registered yet
// (its module was never loaded in this Lua state), registerType registers it
// first, so the userdata always has its methods and its finaliser.
void luax_pushregistered(lua_State *L, const char *name, TypeFlags flags, Object *object, lua_CFunction registerType);

} // image
} // kivo

extern "C" int luaopen_kivo_image(lua_State *L);

#endif // KIVO_IMAGE_W_IMAGE_H
