/*
 * Prepares a Lua state for the engine. luax_openstate opens the standard libraries, then runs
 * luaopen_kivo, which fills the kivo table and puts the module loaders into package.preload. No
 * module is opened at this point; that happens when a script requires it.
 */
#include "common/rootloader.h"
#include "common/binding.h"
#include "common/version.h"
#include "socket/luasocket.h"

extern "C" int luaopen_kivo_audio(lua_State *L);
extern "C" int luaopen_kivo_event(lua_State *L);
extern "C" int luaopen_kivo_filesystem(lua_State *L);
extern "C" int luaopen_kivo_font(lua_State *L);
extern "C" int luaopen_kivo_graphics(lua_State *L);
extern "C" int luaopen_kivo_image(lua_State *L);
extern "C" int luaopen_kivo_joystick(lua_State *L);
extern "C" int luaopen_kivo_keyboard(lua_State *L);
extern "C" int luaopen_kivo_mouse(lua_State *L);
extern "C" int luaopen_kivo_physics(lua_State *L);
extern "C" int luaopen_kivo_sound(lua_State *L);
extern "C" int luaopen_kivo_thread(lua_State *L);
extern "C" int luaopen_kivo_timer(lua_State *L);

// Module loaders, stored in package.preload under their names.
static const luaL_Reg modules[] = {
	{"kivo.audio", luaopen_kivo_audio},
	{"kivo.event", luaopen_kivo_event},
	{"kivo.filesystem", luaopen_kivo_filesystem},
	{"kivo.font", luaopen_kivo_font},
	{"kivo.graphics", luaopen_kivo_graphics},
	{"kivo.image", luaopen_kivo_image},
	{"kivo.joystick", luaopen_kivo_joystick},
	{"kivo.keyboard", luaopen_kivo_keyboard},
	{"kivo.mouse", luaopen_kivo_mouse},
	{"kivo.physics", luaopen_kivo_physics},
	{"kivo.sound", luaopen_kivo_sound},
	{"kivo.thread", luaopen_kivo_thread},
	{"kivo.timer", luaopen_kivo_timer},
	{nullptr, nullptr},
};

extern "C" int luaopen_kivo(lua_State *L)
{
	using namespace kivo;

	// Zero-terminated, so a later build may accept more versions.
	static const int compatibility[] = {70, 0};

	// Leaves the table on the stack for the fields below. An existing one is kept, so running
	// again overwrites the version fields without losing loaded modules.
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
		// Lua arrays start at 1, so compatibility[0], 70, goes to slot 1 and the closing 0 is not
		// stored.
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

namespace kivo
{

int luax_openstate(lua_State *L)
{
	// Must come first: luax_preload writes into package.preload, which the standard libraries
	// create.
	luaL_openlibs(L);
	luax_preload(L, luaopen_kivo, "kivo");
	lua_pushcfunction(L, luaopen_kivo);
	// A direct call leaves no entry for kivo in package.loaded, so a later require runs the loader
	// again on the same table. Errors pass on to whoever called luax_openstate.
	lua_call(L, 0, 0);
	luax_setmainstate(L);
	return 0;
}

} // kivo
