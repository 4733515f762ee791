/*
 * Lets other bindings take a Canvas argument from Lua and register the Canvas type's methods.
 */
#ifndef KIVO_GRAPHICS_W_CANVAS_H
#define KIVO_GRAPHICS_W_CANVAS_H

#include "common/binding.h"
#include "modules/graphics/sdl/Canvas.h"

namespace kivo
{
namespace graphics
{

sdl::Canvas *luax_checkcanvas(lua_State *L, int idx);
int luaopen_canvas(lua_State *L);

} // graphics
} // kivo

#endif // KIVO_GRAPHICS_W_CANVAS_H
