/*
 * Reads names and byte blocks from Lua arguments without copying them, so the pointers handed back
 * are good only while the Lua value or Data object behind them stays alive.
 */
#include "modules/filesystem/w_arguments.h"

#include "common/Data.h"

#include <climits>
#include <cstring>

namespace kivo
{
namespace filesystem
{

bool luax_iswholename(lua_State *L, int idx)
{
	size_t length = 0;
	const char *name = lua_tolstring(L, idx, &length);
	return name != nullptr && memchr(name, 0, length) == nullptr;
}

const char *luax_checkname(lua_State *L, int idx, const char *typeMessage)
{
	if (!lua_isstring(L, idx))
	{
		if (typeMessage != nullptr)
			luaL_error(L, "%s", typeMessage);
		// Reached only when typeMessage is null, because luaL_error does not return.
		luaL_checkstring(L, idx);
	}
	if (!luax_iswholename(L, idx))
		luaL_argerror(L, idx, "name holds a zero byte");
	return lua_tostring(L, idx);
}

bool luax_tobytes(lua_State *L, int idx, const void *&bytes, size_t &length)
{
	if (lua_isstring(L, idx))
	{
		bytes = lua_tolstring(L, idx, &length);
		return true;
	}
	if (luax_istype(L, idx, DATA_T))
	{
		Data *data = luax_totype<Data>(L, idx, "Data", DATA_T);
		bytes = data->getData();
		length = (size_t) data->getSize();
		return true;
	}
	return false;
}

} // filesystem
} // kivo
