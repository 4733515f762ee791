// The process entry: creates the Lua state with the kivo table and the arg
// table, then runs the embedded boot script, which does everything else.
// A watched game (--watch) runs again in a fresh state each time one of its
// files changes, in the same window.

#include "common/Data.h"
#include "common/EmbeddedText.h"
#include "common/FolderWatch.h"
#include "common/StateMemory.h"
#include "common/binding.h"
#include "common/numbers.h"
#include "common/rootloader.h"
#include "common/signals.h"
#include "common/version.h"
#include "modules/event/w_Session.h"
#include "modules/graphics/sdl/Window.h"
#include "modules/graphics/w_Workbench.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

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

// setScale(n): the window scale of the screens opened from now on, 1 to 8,
// or 0 for the largest that fits the display.
static int w_setScale(lua_State *L)
{
	kivo::graphics::sdl::Window::setRequestedScale(kivo::luax_checkint(L, 1));
	return 0;
}

// The game folder --watch watches, kept from one run of the game to the
// next so that no change made while it restarts is missed.
static std::unique_ptr<kivo::FolderWatch> watch;

// Wakes an error screen waiting for events, so that it sees the change: the
// event is none a game gets.
static void wakeEventQueue()
{
	SDL_Event event = {};
	event.type = SDL_USEREVENT;
	SDL_PushEvent(&event);
}

// watch(folder): watches the game folder (nil when the game is no folder
// the command line named); says on standard error why when it cannot.
static int w_watch(lua_State *L)
{
	const char *folder = lua_tostring(L, 1);
	struct stat info;
	if (folder == nullptr)
		fprintf(stderr, "kivo: --watch has no game folder to watch\n");
	else if (stat(folder, &info) != 0 || !S_ISDIR(info.st_mode))
		fprintf(stderr, "kivo: %s is not watched: --watch watches game folders, not archives\n", folder);
	else if (!watch || watch->getFolder() != folder)
		watch.reset(new kivo::FolderWatch(folder, wakeEventQueue));
	return 0;
}

// changed(): the path, relative to the game folder, of a watched file that
// has changed since the game started, or nil.
static int w_changed(lua_State *L)
{
	std::string change = watch ? watch->peekChange() : std::string();
	if (change.empty())
		return 0;
	lua_pushstring(L, change.c_str());
	return 1;
}

// What the boot script gets as its chunk's argument: the few things it
// needs from the host that no module offers, kept out of the games' way,
// and the workbench's functions as the table workbench.
static const luaL_Reg bootFunctions[] = {
	{"changed", w_changed},
	{"interrupted", w_interrupted},
	{"setScale", w_setScale},
	{"useDummyDrivers", w_useDummyDrivers},
	{"watch", w_watch},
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
	luaL_register(L, nullptr, kivo::event::sessionFunctions);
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

// Runs the boot script in L; the process's exit status.
static int runBoot(lua_State *L, int argc, char **argv)
{
	using namespace kivo;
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
	return status;
}

// The watched file whose change ended a run that ended with status, or
// empty when the run is not to start again. A run that failed with no one
// to see its error screen waits for the next change.
static std::string restartCause(int status)
{
	using namespace kivo;
	if (!watch || getInterruptSignal() != 0)
		return "";
	std::string change = watch->takeChange();
	if (change.empty() && status != 0)
	{
		while (!watch->waitForChange(100))
		{
			if (takeQuitRequest())
				return "";
		}
		change = watch->takeChange();
	}
	return change;
}

int main(int argc, char **argv)
{
	using namespace kivo;

	if (argc >= 2 && strcmp(argv[1], "--version") == 0)
	{
		printf("KIVO %s (%s)\n", VERSION_STR, VERSION_CODENAME);
		return 0;
	}

	int status = 0;
	// Held from the first restart on, so the window stays open between two
	// runs of the game.
	bool windowKept = false;
	while (true)
	{
		lua_State *L = luax_newstate();
		if (L == nullptr)
		{
			printf("Error: Out of memory.\n");
			return 1;
		}

		catchSignals(L);
		status = runBoot(L, argc, argv);
		std::string change = restartCause(status);
		if (!change.empty() && !windowKept && graphics::sdl::Window::isHeld())
		{
			graphics::sdl::Window::hold();
			windowKept = true;
		}

		// The watch stops before the last state closes SDL's video, into
		// whose event queue it pushes.
		if (change.empty())
			watch.reset();
		forgetSignalState();
		luax_closestate(L);
		if (change.empty())
			break;
		printf("Restarted: %s changed\n", change.c_str());
		fflush(stdout);
	}
	if (windowKept)
		graphics::sdl::Window::release();
	return status;
}
