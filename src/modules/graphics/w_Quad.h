#ifndef KIVO_GRAPHICS_W_QUAD_H
#define KIVO_GRAPHICS_W_QUAD_H

#include "common/binding.h"
#include "modules/graphics/sdl/Quad.h"

namespace kivo
{
namespace graphics
{

// The Lua type of a quad is "Quad"; its checker and registration keep the
// older name of a frame.
sdl::Quad *luax_checkframe(lua_State *L, int idx);
int luaopen_frame(lua_State *L);

} // graphics
} // kivo

#endif // KIVO_GRAPHICS_W_QUAD_H
