/*
 * Fills the global kivo table with version fields and registers the filesystem loader and the
 * socket library. Loaders are only stored in package.preload here, so a module opens when a script
 * requires it.
 */
#include "common/kivo.h"
#include "common/runtime.h"
#include "common/version.h"
#include "socket/luasocket.h"

extern "C" int luaopen_kivo_filesystem(lua_State *L);

// Module loaders, stored in package.preload under their names.
static const luaL_Reg modules[] =
{
	{"kivo.filesystem", luaopen_kivo_filesystem},
	{nullptr, nullptr}
};

extern "C" int luaopen_kivo(lua_State *L)
{
	using namespace kivo;

	// Zero-terminated, so a later build may accept more versions.
	static const int compatibility[] = {70, 0};

	// Reuses a kivo table that already exists, so a second run keeps what modules have put there.
	luax_insistglobal(L, "kivo");

	lua_pushinteger(L, 70);
	lua_setfield(L, -2, "_version");
	lua_pushstring(L, VERSION_STR);
	lua_setfield(L, -2, "_version_string");
	lua_pushstring(L, VERSION_CODENAME);
	lua_setfield(L, -2, "_version_codename");
	lua_pushstring(L, "Caanoo");
	lua_setfield(L, -2, "_platform");

	lua_newtable(L);
	for (int i = 0; compatibility[i] != 0; i++)
	{
		// The C index starts at 0 and Lua's at 1: 70 lands in slot 1.
		lua_pushinteger(L, compatibility[i]);
		lua_rawseti(L, -2, i + 1);
	}
	lua_setfield(L, -2, "_version_compat");

	lua_pop(L, 1);

	for (const luaL_Reg *m = modules; m->name != nullptr; m++)
		luax_preload(L, m->func, m->name);

	luasocket::__open(L);
	return 0;
}
