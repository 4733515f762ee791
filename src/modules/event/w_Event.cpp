#include "modules/event/sdl/Event.h"

#include "common/binding.h"

namespace kivo
{
namespace event
{

static sdl::Event *instance = nullptr;

// Pushes the tuple of a message; 0 (nothing pushed) when a name is missing.
static int pushMessage(lua_State *L, const Event::Message &message)
{
	const char *type = nullptr;
	if (!Event::getConstant(message.type, type))
		return 0;

	const char *name = nullptr;
	switch (message.type)
	{
	case Event::TYPE_KEY_PRESSED:
		if (!Event::getConstant(message.keyboard.key, name))
			return 0;
		lua_pushstring(L, type);
		lua_pushstring(L, name);
		lua_pushinteger(L, message.keyboard.unicode);
		return 3;
	case Event::TYPE_KEY_RELEASED:
		if (!Event::getConstant(message.keyboard.key, name))
			return 0;
		lua_pushstring(L, type);
		lua_pushstring(L, name);
		return 2;
	case Event::TYPE_MOUSE_PRESSED:
	case Event::TYPE_MOUSE_RELEASED:
		if (!Event::getConstant(message.mouse.button, name))
			return 0;
		lua_pushstring(L, type);
		lua_pushinteger(L, message.mouse.x);
		lua_pushinteger(L, message.mouse.y);
		lua_pushstring(L, name);
		return 4;
	case Event::TYPE_MOUSE_MOVED:
		lua_pushstring(L, type);
		lua_pushinteger(L, message.motion.x);
		lua_pushinteger(L, message.motion.y);
		lua_pushinteger(L, message.motion.dx);
		lua_pushinteger(L, message.motion.dy);
		return 5;
	case Event::TYPE_JOYSTICK_PRESSED:
	case Event::TYPE_JOYSTICK_RELEASED:
		lua_pushstring(L, type);
		lua_pushinteger(L, message.joystick.index);
		lua_pushinteger(L, message.joystick.button);
		return 3;
	case Event::TYPE_FOCUS:
		lua_pushstring(L, type);
		luax_pushboolean(L, message.focus);
		return 2;
	case Event::TYPE_QUIT:
		lua_pushstring(L, type);
		return 1;
	default:
		return 0;
	}
}

static int w_pump(lua_State *)
{
	instance->pump();
	return 0;
}

// The iterator that poll() hands to a generic for; the values the for
// passes in are ignored.
static int poll_next(lua_State *L)
{
	Event::Message message;
	while (instance->poll(message))
	{
		int count = pushMessage(L, message);
		if (count > 0)
			return count;
	}
	return 0;
}

static int w_poll(lua_State *L)
{
	lua_pushcfunction(L, poll_next);
	return 1;
}

static int w_wait(lua_State *L)
{
	Event::Message message;
	if (!instance->wait(message))
		return 0;
	return pushMessage(L, message);
}

// Reads the arguments that follow the event name into message; false for a
// key or button name that has none.
static bool readMessage(lua_State *L, Event::Message &message)
{
	switch (message.type)
	{
	case Event::TYPE_KEY_PRESSED:
		if (!Event::getConstant(luaL_checkstring(L, 2), message.keyboard.key))
			return false;
		message.keyboard.unicode = (unsigned short) luax_optwrapped(L, 3, 16, 0);
		return true;
	case Event::TYPE_KEY_RELEASED:
		message.keyboard.unicode = 0;
		return Event::getConstant(luaL_checkstring(L, 2), message.keyboard.key);
	case Event::TYPE_MOUSE_PRESSED:
	case Event::TYPE_MOUSE_RELEASED:
		if (!Event::getConstant(luaL_checkstring(L, 2), message.mouse.button))
			return false;
		// SDL carries the low 16 bits of each coordinate, which every finite
		// number has.
		message.mouse.x = (int) luax_checkwrapped(L, 3, 16);
		message.mouse.y = (int) luax_checkwrapped(L, 4, 16);
		return true;
	case Event::TYPE_MOUSE_MOVED:
		// SDL carries the place in 16 bits and the motion in 16 signed bits.
		message.motion.x = (int) luax_checkwrapped(L, 2, 16);
		message.motion.y = (int) luax_checkwrapped(L, 3, 16);
		message.motion.dx = (Sint16) (Uint16) luax_optwrapped(L, 4, 16, 0);
		message.motion.dy = (Sint16) (Uint16) luax_optwrapped(L, 5, 16, 0);
		return true;
	case Event::TYPE_JOYSTICK_PRESSED:
	case Event::TYPE_JOYSTICK_RELEASED:
		// Numbers that count things: beyond int's range they are errors; SDL
		// then carries their low 8 bits.
		message.joystick.index = luax_checkint(L, 2);
		message.joystick.button = luax_checkint(L, 3);
		return true;
	case Event::TYPE_FOCUS:
		message.focus = luax_toboolean(L, 2);
		return true;
	case Event::TYPE_QUIT:
		return true;
	default:
		return false;
	}
}

static int w_push(lua_State *L)
{
	Event::Message message;
	bool queued = Event::getConstant(luaL_checkstring(L, 1), message.type) && readMessage(L, message)
		&& instance->push(message);
	luax_pushboolean(L, queued);
	return 1;
}

// quit(): the shorthand for push("q"), with its result.
static int w_quit(lua_State *L)
{
	Event::Message message;
	message.type = Event::TYPE_QUIT;
	luax_pushboolean(L, instance->push(message));
	return 1;
}

static const luaL_Reg functions[] = {
	{"pump", w_pump},
	{"poll", w_poll},
	{"wait", w_wait},
	{"push", w_push},
	{"quit", w_quit},
	{nullptr, nullptr},
};

} // event
} // kivo

extern "C" int luaopen_kivo_event(lua_State *L)
{
	using namespace kivo;
	return luax_openmodule(L, event::instance, {nullptr, "event", MODULE_T, event::functions, nullptr});
}
