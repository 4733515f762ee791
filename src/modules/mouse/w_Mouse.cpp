#include "modules/mouse/sdl/Mouse.h"

#include "common/binding.h"
#include "modules/event/InputState.h"

namespace kivo
{
namespace mouse
{

static sdl::Mouse *instance = nullptr;

using event::InputState;

// The pointer where the last event the game received put it, when that was
// a pushed or replayed event; else the device's own (nowhere, 0 0, in a
// replay before any pointer event).
static void getPosition(int &x, int &y)
{
	x = 0;
	y = 0;
	if (!InputState::get().getPosition(x, y) && InputState::devicesCount())
		instance->getPosition(x, y);
}

static int w_getX(lua_State *L)
{
	int x, y;
	getPosition(x, y);
	lua_pushnumber(L, x);
	return 1;
}

static int w_getY(lua_State *L)
{
	int x, y;
	getPosition(x, y);
	lua_pushnumber(L, y);
	return 1;
}

static int w_getPosition(lua_State *L)
{
	int x, y;
	getPosition(x, y);
	lua_pushinteger(L, x);
	lua_pushinteger(L, y);
	return 2;
}

static int w_setPosition(lua_State *L)
{
	// SDL takes the low 16 bits of each coordinate, which every finite number
	// has.
	int x = (int) luax_checkwrapped(L, 1, 16);
	int y = (int) luax_checkwrapped(L, 2, 16);
	instance->setPosition(x, y);
	// The pointer is where it was put, whatever events placed it before; in
	// a replay, where the device does not count, the input state holds it.
	if (InputState::devicesCount())
		InputState::get().forgetPosition();
	else
	{
		event::Event::Message moved;
		moved.type = event::Event::TYPE_MOUSE_MOVED;
		moved.motion = {x, y, 0, 0};
		InputState::get().apply(moved);
	}
	return 0;
}

static int w_isDown(lua_State *L)
{
	Mouse::Button button;
	const char *name = luaL_checkstring(L, 1);
	bool down = Mouse::getConstant(name, button)
		&& ((InputState::devicesCount() && instance->isDown(button)) || InputState::get().isButtonDown(button));
	luax_pushboolean(L, down);
	return 1;
}

static int w_setVisible(lua_State *L)
{
	instance->setVisible(luax_toboolean(L, 1));
	return 0;
}

static int w_isVisible(lua_State *L)
{
	luax_pushboolean(L, instance->isVisible());
	return 1;
}

static int w_setGrab(lua_State *L)
{
	instance->setGrab(luax_toboolean(L, 1));
	return 0;
}

static int w_isGrabbed(lua_State *L)
{
	luax_pushboolean(L, instance->isGrabbed());
	return 1;
}

static const luaL_Reg functions[] = {
	{"getX", w_getX},
	{"getY", w_getY},
	{"getPosition", w_getPosition},
	{"setPosition", w_setPosition},
	{"isDown", w_isDown},
	{"setVisible", w_setVisible},
	{"isVisible", w_isVisible},
	{"setGrab", w_setGrab},
	{"isGrabbed", w_isGrabbed},
	{nullptr, nullptr},
};

} // mouse
} // kivo

extern "C" int luaopen_kivo_mouse(lua_State *L)
{
	using namespace kivo;
	return luax_openmodule(L, mouse::instance, {nullptr, "mouse", MODULE_T, mouse::functions, nullptr});
}
