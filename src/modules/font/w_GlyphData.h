/*
 * Declares the functions that read a GlyphData from a Lua stack and register its type.
 */
#ifndef KIVO_FONT_W_GLYPH_DATA_H
#define KIVO_FONT_W_GLYPH_DATA_H

#include "common/binding.h"
#include "modules/font/GlyphData.h"

namespace kivo
{
namespace font
{

GlyphData *luax_checkglyphdata(lua_State *L, int idx);
int luaopen_glyphdata(lua_State *L);

} // font
} // kivo

#endif // KIVO_FONT_W_GLYPH_DATA_H
