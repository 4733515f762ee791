// The process entry: creates the Lua state with the kivo table and the arg
// table, then runs the embedded boot script, which does everything else.

#include "common/EmbeddedText.h"
#include "common/kivo.h"
#include "common/runtime.h"
#include "common/version.h"

#include <cstdio>
#include <cstring>

namespace kivo
{
namespace embedded
{
extern const EmbeddedText boot_lua;
} // embedded
} // kivo

int main(int argc, char **argv)
{
	using namespace kivo;

	if (argc >= 2 && strcmp(argv[1], "--version") == 0)
	{
		printf("KIVO %s (%s)\n", VERSION_STR, VERSION_CODENAME);
		return 0;
	}

	lua_State *L = luaL_newstate();
	luaL_openlibs(L);

	luax_preload(L, luaopen_kivo, "kivo");
	lua_pushcfunction(L, luaopen_kivo);
	lua_call(L, 0, 0);

	lua_newtable(L);
	if (argc > 0)
	{
		lua_pushstring(L, argv[0]);
		lua_rawseti(L, -2, -2);
	}
	lua_pushstring(L, "embedded boot.lua");
	lua_rawseti(L, -2, -1);
	for (int i = 1; i < argc; i++)
	{
		lua_pushstring(L, argv[i]);
		lua_rawseti(L, -2, i);
	}
	lua_setglobal(L, "arg");

	lua_getglobal(L, "kivo");
	lua_pushboolean(L, 1);
	lua_setfield(L, -2, "_exe");
	lua_pop(L, 1);

	const EmbeddedText &boot = embedded::boot_lua;
	if (luaL_loadbuffer(L, boot.data, boot.size, "boot.lua") == 0)
		lua_call(L, 0, 0);

	lua_close(L);
	return 0;
}
