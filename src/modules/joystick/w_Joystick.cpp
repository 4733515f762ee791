/*
 * Exposes joysticks to Lua. Opening the module gives luax_openmodule the list of backends and the
 * shared instance pointer, and the functions here call through that pointer, so it must be set
 * before they run. Joystick and control numbers are passed on as the script gave them, leaving the
 * backend to answer for those out of range. Only isDown looks beyond the backend, to the input
 * state gathered from events.
 */
#include "modules/joystick/keys/Joystick.h"
#include "modules/joystick/sdl/Joystick.h"

#include "common/binding.h"
#include "modules/event/InputState.h"

namespace kivo
{
namespace joystick
{

static Joystick *instance = nullptr;

static int checkJoystick(lua_State *L)
{
	return luax_checkint(L, 1);
}

// The calls that take a joystick number and answer with a count.
typedef int (Joystick::*CountQuery)(int) const;

static int pushCount(lua_State *L, CountQuery query)
{
	int j = checkJoystick(L);
	// The count queries are virtual, so a pointer to the base class's member still reaches the
	// backend in use.
	lua_pushinteger(L, (instance->*query)(j));
	return 1;
}

static int w_getNumJoysticks(lua_State *L)
{
	lua_pushinteger(L, instance->getNumJoysticks());
	return 1;
}

static int w_getName(lua_State *L)
{
	// A null name, the answer for a joystick that does not exist, becomes nil in Lua.
	lua_pushstring(L, instance->getName(checkJoystick(L)));
	return 1;
}

static int w_open(lua_State *L)
{
	// Opening a joystick that is already open answers true as well.
	luax_pushboolean(L, instance->open(checkJoystick(L)));
	return 1;
}

static int w_isOpen(lua_State *L)
{
	luax_pushboolean(L, instance->isOpen(checkJoystick(L)));
	return 1;
}

static int w_close(lua_State *L)
{
	instance->close(checkJoystick(L));
	return 0;
}

static int w_getNumAxes(lua_State *L)
{
	return pushCount(L, &Joystick::getNumAxes);
}

static int w_getNumBalls(lua_State *L)
{
	return pushCount(L, &Joystick::getNumBalls);
}

static int w_getNumButtons(lua_State *L)
{
	return pushCount(L, &Joystick::getNumButtons);
}

static int w_getNumHats(lua_State *L)
{
	return pushCount(L, &Joystick::getNumHats);
}

static int w_getAxis(lua_State *L)
{
	int j = checkJoystick(L);
	int axis = luax_checkint(L, 2);
	lua_pushnumber(L, instance->getAxis(j, axis));
	return 1;
}

static int w_getAxes(lua_State *L)
{
	luax_assert_argc(L, 1, 1);
	int j = luax_toint(L, 1);
	// A closed joystick returns no values at all, not a row of zeros.
	if (!instance->isOpen(j))
		return 0;
	int count = instance->getNumAxes(j);
	// Lua guarantees a C function only a limited number of free stack slots, so room for all the
	// axes is reserved before the first push.
	luaL_checkstack(L, count, "too many axes");
	for (int axis = 0; axis < count; axis++)
		lua_pushnumber(L, instance->getAxis(j, axis));
	return count;
}

static int w_getBall(lua_State *L)
{
	luax_assert_argc(L, 2, 2);
	int j = luax_toint(L, 1);
	int ball = luax_toint(L, 2);
	int dx = 0;
	int dy = 0;
	// When there is nothing to read the script gets no values, which it can tell apart from a
	// motion of 0, 0.
	if (!instance->getBall(j, ball, dx, dy))
		return 0;
	lua_pushnumber(L, dx);
	lua_pushnumber(L, dy);
	return 2;
}

// Held on the joystick itself (not in a replay) or by the events received.
static int w_isDown(lua_State *L)
{
	using event::InputState;
	int j = checkJoystick(L);
	int button = luax_checkint(L, 2);
	// The device is polled only when devicesCount allows it; otherwise the answer rests on the
	// received events alone. Either source reporting the button held is enough.
	bool down = (InputState::devicesCount() && instance->isDown(j, button))
		|| InputState::get().isJoystickDown(j, button);
	luax_pushboolean(L, down);
	return 1;
}

static int w_getHat(lua_State *L)
{
	int j = checkJoystick(L);
	int hat = luax_checkint(L, 2);
	const char *name = "";
	// Scripts see the position's name, not its number: right and up held together read as "ru".
	Joystick::getConstant(instance->getHat(j, hat), name);
	lua_pushstring(L, name);
	return 1;
}

static const luaL_Reg functions[] = {
	{"getNumJoysticks", w_getNumJoysticks},
	{"getName", w_getName},
	{"open", w_open},
	{"isOpen", w_isOpen},
	{"close", w_close},
	{"getNumAxes", w_getNumAxes},
	{"getNumBalls", w_getNumBalls},
	{"getNumButtons", w_getNumButtons},
	{"getNumHats", w_getNumHats},
	{"getAxis", w_getAxis},
	{"getAxes", w_getAxes},
	{"getBall", w_getBall},
	{"isDown", w_isDown},
	{"getHat", w_getHat},
	{nullptr, nullptr},
};

// SDL's joysticks when one is attached; else the keyboard as the handheld's
// controls.
static const Backend<Joystick> backends[] = {
	sdl::Joystick::ifAttached,
	luax_backend<Joystick, keys::Joystick>,
	nullptr,
};

} // joystick
} // kivo

extern "C" int luaopen_kivo_joystick(lua_State *L)
{
	using namespace kivo;
	// The final null is the list of types: this module hands Lua plain numbers, strings and
	// booleans, so it has no userdata to register.
	WrappedModule w = {nullptr, "joystick", MODULE_T, joystick::functions, nullptr};
	return luax_openmodule(L, joystick::instance, w, joystick::backends);
}
