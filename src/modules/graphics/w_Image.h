/*
 * Declares the Lua side of sdl::Image: its argument checker and its type registration.
 */
#ifndef KIVO_GRAPHICS_W_IMAGE_H
#define KIVO_GRAPHICS_W_IMAGE_H

#include "common/binding.h"
#include "modules/graphics/sdl/Image.h"

namespace kivo
{
namespace graphics
{

sdl::Image *luax_checkimage(lua_State *L, int idx);
int luaopen_image(lua_State *L);

} // graphics
} // kivo

#endif // KIVO_GRAPHICS_W_IMAGE_H
