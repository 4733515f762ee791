/*
 * Declares the functions that read a FontData from a Lua stack and register its type.
 */
#ifndef KIVO_FONT_W_FONT_DATA_H
#define KIVO_FONT_W_FONT_DATA_H

#include "common/binding.h"
#include "modules/font/FontData.h"

namespace kivo
{
namespace font
{

FontData *luax_checkfontdata(lua_State *L, int idx);
int luaopen_fontdata(lua_State *L);

} // font
} // kivo

#endif // KIVO_FONT_W_FONT_DATA_H
