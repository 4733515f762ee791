/*
 * Gives Lua a table of functions that drive the single Workbench from Workbench::get(). C++
 * exceptions from starting or finishing a file are caught here and reach the script as return
 * values.
 */
#include "modules/graphics/w_Workbench.h"

#include "modules/graphics/sdl/Workbench.h"

#include <string>

namespace kivo
{
namespace graphics
{

using sdl::Workbench;

static int w_setUp(lua_State *L)
{
	Workbench::get().setUp(lua_toboolean(L, 1) != 0, L);
	return 0;
}

// Runs start(path), a set-up that throws when its file cannot be written;
// true, or nil and the reason.
static int startFile(lua_State *L, void (Workbench::*start)(const std::string &))
{
	// Read before any std::string exists, so a Lua argument error leaves no destructor to skip.
	const std::string path = luaL_checkstring(L, 1);
	std::string problem;
	try
	{
		(Workbench::get().*start)(path);
	}
	catch (const std::exception &e)
	{
		// Copies the text, since e is gone once the handler ends.
		problem = e.what();
	}
	if (problem.empty())
	{
		lua_pushboolean(L, 1);
		return 1;
	}
	lua_pushnil(L);
	lua_pushstring(L, problem.c_str());
	return 2;
}

static int w_recordGif(lua_State *L)
{
	return startFile(L, &Workbench::recordTo);
}

static int w_writeStats(lua_State *L)
{
	return startFile(L, &Workbench::writeStatsTo);
}

static int w_finish(lua_State *L)
{
	std::string problem;
	try
	{
		// A failure may come back as text or be thrown; both end up in problem.
		problem = Workbench::get().finish(SDL_GetVideoSurface());
	}
	catch (const std::exception &e)
	{
		problem = e.what();
	}
	if (problem.empty())
		return 0;
	lua_pushstring(L, problem.c_str());
	return 1;
}

static const luaL_Reg functions[] = {
	{"setUp", w_setUp},
	{"recordGif", w_recordGif},
	{"writeStats", w_writeStats},
	{"finish", w_finish},
	{nullptr, nullptr},
};

void luax_pushworkbench(lua_State *L)
{
	lua_newtable(L);
	// With a null name, luaL_register fills the table on top of the stack and sets no global.
	luaL_register(L, nullptr, functions);
}

} // graphics
} // kivo
