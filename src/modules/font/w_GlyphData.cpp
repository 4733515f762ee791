/*
 * Gives Lua the GlyphData type: one function reads it from the stack, the other registers it with
 * just the shared pointer and size methods.
 */
#include "modules/font/w_GlyphData.h"

#include "common/w_Data.h"

namespace kivo
{
namespace font
{

GlyphData *luax_checkglyphdata(lua_State *L, int idx)
{
	return luax_checktype<GlyphData>(L, idx, "GlyphData", FONT_GLYPH_DATA_T);
}

static const luaL_Reg functions[] = {
	{"getPointer", w_Data_getPointer},
	{"getSize", w_Data_getSize},
	{nullptr, nullptr},
};

int luaopen_glyphdata(lua_State *L)
{
	return luax_register_type(L, "GlyphData", functions);
}

} // font
} // kivo
