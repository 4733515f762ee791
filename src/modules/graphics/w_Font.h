/*
 * Lets other bindings take a Font argument from Lua and register the Font type's methods.
 */
#ifndef KIVO_GRAPHICS_W_FONT_H
#define KIVO_GRAPHICS_W_FONT_H

#include "common/binding.h"
#include "modules/graphics/sdl/Font.h"

namespace kivo
{
namespace graphics
{

sdl::Font *luax_checkfont(lua_State *L, int idx);
int luaopen_font(lua_State *L);

} // graphics
} // kivo

#endif // KIVO_GRAPHICS_W_FONT_H
