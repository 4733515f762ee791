/*
 * Passes calls from Lua on to one shared Timer: a script calls step at the start of each frame,
 * and getDelta and getFPS then return what the last step stored.
 */
#include "modules/timer/sdl/Timer.h"

#include "common/binding.h"

namespace kivo
{
namespace timer
{

// The wrappers use this pointer as it stands, so luaopen_kivo_timer has to run before them.
static sdl::Timer *instance = nullptr;

static int w_step(lua_State *)
{
	instance->step();
	return 0;
}

static int w_getDelta(lua_State *L)
{
	lua_pushnumber(L, instance->getDelta());
	return 1;
}

static int w_getFPS(lua_State *L)
{
	lua_pushnumber(L, instance->getFPS());
	return 1;
}

static int w_sleep(lua_State *L)
{
	instance->sleep(luax_checkint(L, 1));
	return 0;
}

static int w_getTime(lua_State *L)
{
	lua_pushnumber(L, instance->getTime());
	return 1;
}

static int w_getMicroTime(lua_State *L)
{
	lua_pushnumber(L, instance->getMicroTime());
	return 1;
}

static const luaL_Reg functions[] = {
	{"step", w_step},
	{"getDelta", w_getDelta},
	{"getFPS", w_getFPS},
	{"sleep", w_sleep},
	{"getTime", w_getTime},
	{"getMicroTime", w_getMicroTime},
	{nullptr, nullptr},
};

} // timer
} // kivo

extern "C" int luaopen_kivo_timer(lua_State *L)
{
	using namespace kivo;
	return luax_openmodule(L, timer::instance, {nullptr, "timer", MODULE_T, timer::functions, nullptr});
}
