#ifndef KIVO_IMAGE_W_IMAGE_H
#define KIVO_IMAGE_W_IMAGE_H

#include "common/binding.h"

namespace kivo
{
namespace image
{

// Registers the type name through registerType unless this Lua state has it
// already (its module may never have been loaded here), so a userdata of it
// always has its methods and its finaliser.
void luax_ensureregistered(lua_State *L, const char *name, lua_CFunction registerType);

} // image
} // kivo

extern "C" int luaopen_kivo_image(lua_State *L);

#endif // KIVO_IMAGE_W_IMAGE_H
