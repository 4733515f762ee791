// The process entry: creates the Lua state with the kivo table and the arg
// table, then runs the embedded boot script, which does everything else.

#include "common/Data.h"
#include "common/EmbeddedText.h"
#include "common/binding.h"
#include "common/rootloader.h"
#include "common/signals.h"
#include "common/version.h"
#include "modules/graphics/w_Workbench.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kivo
{
namespace embedded
{
extern const EmbeddedText boot_lua;
} // embedded
} // kivo

struct Boot
{
	int argc;
	char **argv;
	// Registry references to the compiled boot script and its argument.
	int chunk;
	int functions;
};

// Run under lua_cpcall: the global arg table and kivo._exe.
static int setArguments(lua_State *L)
{
	const Boot *b = (const Boot *) lua_touserdata(L, 1);

	lua_newtable(L);
	if (b->argc > 0)
	{
		lua_pushstring(L, b->argv[0]);
		lua_rawseti(L, -2, -2);
	}
	lua_pushstring(L, "embedded boot.lua");
	lua_rawseti(L, -2, -1);
	for (int i = 1; i < b->argc; i++)
	{
		lua_pushstring(L, b->argv[i]);
		lua_rawseti(L, -2, i);
	}
	lua_setglobal(L, "arg");

	lua_getglobal(L, "kivo");
	lua_pushboolean(L, 1);
	lua_setfield(L, -2, "_exe");
	return 0;
}

// useDummyDrivers(): SDL's dummy video and audio drivers for the drivers
// the environment does not choose itself. Effective only before the screen
// and the audio device are opened.
static int w_useDummyDrivers(lua_State *)
{
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	return 0;
}

// writeFile(path, data): writes the bytes of data to the host file path,
// replacing it. Returns true, or nil and the reason it could not.
static int w_writeFile(lua_State *L)
{
	const char *path = luaL_checkstring(L, 1);
	kivo::Data *data = kivo::luax_checktype<kivo::Data>(L, 2, "Data", kivo::DATA_T);

	FILE *file = fopen(path, "wb");
	bool written = file != nullptr
		&& fwrite(data->getData(), 1, (size_t) data->getSize(), file) == (size_t) data->getSize();
	int error = errno;
	if (file != nullptr && fclose(file) != 0 && written)
	{
		written = false;
		error = errno;
	}
	if (written)
	{
		lua_pushboolean(L, 1);
		return 1;
	}
	lua_pushnil(L);
	lua_pushfstring(L, "%s: %s", path, strerror(error));
	return 2;
}

// interrupted(): true once a signal has interrupted Lua code, so the error
// screen does not wait for whoever sent it.
static int w_interrupted(lua_State *L)
{
	lua_pushboolean(L, kivo::getInterruptSignal() != 0);
	return 1;
}

// What the boot script gets as its chunk's argument: the few things it
// needs from the host that no module offers, kept out of the games' way,
// and the workbench's functions as the table workbench.
static const luaL_Reg bootFunctions[] = {
	{"interrupted", w_interrupted},
	{"useDummyDrivers", w_useDummyDrivers},
	{"writeFile", w_writeFile},
	{nullptr, nullptr},
};

// Run under lua_cpcall: compiles the boot script and makes its argument,
// leaving both in the registry for main to call, so that the script's
// tracebacks end in its own main chunk.
static int loadBoot(lua_State *L)
{
	Boot *b = (Boot *) lua_touserdata(L, 1);
	static const kivo::EmbeddedScript boot = {"boot.lua", &kivo::embedded::boot_lua};
	kivo::luax_loadscript(L, boot);
	b->chunk = luaL_ref(L, LUA_REGISTRYINDEX);
	lua_newtable(L);
	luaL_register(L, nullptr, bootFunctions);
	kivo::graphics::luax_pushworkbench(L);
	lua_setfield(L, -2, "workbench");
	b->functions = luaL_ref(L, LUA_REGISTRYINDEX);
	return 0;
}

// Calls the loaded boot script with its argument; lua_pcall's result.
static int callBoot(lua_State *L, const Boot &boot)
{
	lua_rawgeti(L, LUA_REGISTRYINDEX, boot.chunk);
	lua_rawgeti(L, LUA_REGISTRYINDEX, boot.functions);
	return lua_pcall(L, 1, 1, 0);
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

	catchSignals(L);

	Boot boot = {argc, argv, LUA_NOREF, LUA_NOREF};
	int status = 0;
	if (lua_cpcall(L, luax_openstate, nullptr) != 0 || lua_cpcall(L, setArguments, &boot) != 0
		|| lua_cpcall(L, loadBoot, &boot) != 0 || callBoot(L, boot) != 0)
	{
		printError(L);
		status = 1;
	}
	// The boot script returns an exit status when the game ended in a way
	// the process must report (nothing, or 0, when all went well).
	else if (lua_isnumber(L, -1) && !luax_numbertoint(lua_tonumber(L, -1), status))
		status = 1;
	// A run a signal had to interrupt ends as if that signal had ended it.
	if (getInterruptSignal() != 0)
		status = 128 + getInterruptSignal();

	forgetSignalState();
	lua_close(L);
	return status;
}
