#include "modules/keyboard/sdl/Keyboard.h"

#include "common/binding.h"
#include "modules/event/InputState.h"

namespace kivo
{
namespace keyboard
{

static sdl::Keyboard *instance = nullptr;

// Held on the keyboard itself (not in a replay) or by the events received.
static int w_isDown(lua_State *L)
{
	using event::InputState;
	Keyboard::Key key;
	const char *name = luaL_checkstring(L, 1);
	bool down = Keyboard::getConstant(name, key)
		&& ((InputState::devicesCount() && instance->isDown(key)) || InputState::get().isKeyDown(key));
	luax_pushboolean(L, down);
	return 1;
}

static int w_setKeyRepeat(lua_State *L)
{
	// No arguments at all turns repeat off; a missing one takes SDL's default.
	if (lua_gettop(L) == 0)
	{
		instance->setKeyRepeat(0, 0);
		return 0;
	}
	int delay = luax_optint(L, 1, -1);
	int interval = luax_optint(L, 2, -1);
	instance->setKeyRepeat(delay, interval);
	return 0;
}

static int w_getKeyRepeat(lua_State *L)
{
	lua_pushnumber(L, instance->getKeyRepeatDelay());
	lua_pushnumber(L, instance->getKeyRepeatInterval());
	return 2;
}

static const luaL_Reg functions[] = {
	{"isDown", w_isDown},
	{"setKeyRepeat", w_setKeyRepeat},
	{"getKeyRepeat", w_getKeyRepeat},
	{nullptr, nullptr},
};

} // keyboard
} // kivo

extern "C" int luaopen_kivo_keyboard(lua_State *L)
{
	using namespace kivo;
	return luax_openmodule(L, keyboard::instance, {nullptr, "keyboard", MODULE_T, keyboard::functions, nullptr});
}
