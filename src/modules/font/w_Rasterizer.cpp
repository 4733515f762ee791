/*
 * Gives Lua the Rasterizer type, registered with a null method list where the data types pass a
 * table.
 */
#include "modules/font/w_Rasterizer.h"

namespace kivo
{
namespace font
{

Rasterizer *luax_checkrasterizer(lua_State *L, int idx)
{
	return luax_checktype<Rasterizer>(L, idx, "Rasterizer", FONT_RASTERIZER_T);
}

int luaopen_rasterizer(lua_State *L)
{
	return luax_register_type(L, "Rasterizer", nullptr);
}

} // font
} // kivo
