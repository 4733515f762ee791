/*
 * Declares the functions that read a Rasterizer from a Lua stack and register its type.
 */
#ifndef KIVO_FONT_W_RASTERIZER_H
#define KIVO_FONT_W_RASTERIZER_H

#include "common/binding.h"
#include "modules/font/Rasterizer.h"

namespace kivo
{
namespace font
{

Rasterizer *luax_checkrasterizer(lua_State *L, int idx);
int luaopen_rasterizer(lua_State *L);

} // font
} // kivo

#endif // KIVO_FONT_W_RASTERIZER_H
