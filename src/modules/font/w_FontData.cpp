/*
 * Gives Lua the FontData type: one function reads it from the stack, the other registers it with
 * the shared pointer and size methods.
 */
#include "modules/font/w_FontData.h"

#include "common/w_Data.h"

namespace kivo
{
namespace font
{

FontData *luax_checkfontdata(lua_State *L, int idx)
{
	return luax_checktype<FontData>(L, idx, "FontData", FONT_FONT_DATA_T);
}

static const luaL_Reg functions[] = {
	{"getPointer", w_Data_getPointer},
	{"getSize", w_Data_getSize},
	{nullptr, nullptr},
};

int luaopen_fontdata(lua_State *L)
{
	return luax_register_type(L, "FontData", functions);
}

} // font
} // kivo
