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

struct Arguments
{
	int argc;
	char **argv;
};

// Run under lua_cpcall: the global arg table and kivo._exe.
static int setArguments(lua_State *L)
{
	const Arguments *a = (const Arguments *) lua_touserdata(L, 1);

	lua_newtable(L);
	if (a->argc > 0)
	{
		lua_pushstring(L, a->argv[0]);
		lua_rawseti(L, -2, -2);
	}
	lua_pushstring(L, "embedded boot.lua");
	lua_rawseti(L, -2, -1);
	for (int i = 1; i < a->argc; i++)
	{
		lua_pushstring(L, a->argv[i]);
		lua_rawseti(L, -2, i);
	}
	lua_setglobal(L, "arg");

	lua_getglobal(L, "kivo");
	lua_pushboolean(L, 1);
	lua_setfield(L, -2, "_exe");
	return 0;
}

// Prints the error on top of the stack, as every error reaches the player.
static void printError(lua_State *L)
{
	const char *message = lua_tostring(L, -1);
	printf("Error: %s\n", message != nullptr ? message : "(error object is not a string)");
	fflush(stdout);
}

int main(int argc, char **argv)
{
	using namespace kivo;

	if (argc >= 2 && strcmp(argv[1], "--version") == 0)
	{
		printf("KIVO %s (%s)\n", VERSION_STR, VERSION_CODENAME);
		return 0;
	}

	lua_State *L = luaL_newstate();
	if (L == nullptr)
	{
		printf("Error: Out of memory.\n");
		return 1;
	}

	Arguments arguments = {argc, argv};
	int status = 0;
	const EmbeddedText &boot = embedded::boot_lua;
	if (lua_cpcall(L, luax_openstate, nullptr) != 0
		|| lua_cpcall(L, setArguments, &arguments) != 0
		|| luaL_loadbuffer(L, boot.data, boot.size, "boot.lua") != 0
		|| lua_pcall(L, 0, 1, 0) != 0)
	{
		printError(L);
		status = 1;
	}
	// The boot script returns an exit status when the game ended in a way
	// the process must report (nothing, or 0, when all went well).
	else if (lua_isnumber(L, -1))
		status = (int) lua_tonumber(L, -1);

	lua_close(L);
	return status;
}
