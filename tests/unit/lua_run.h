#ifndef KIVO_TESTS_LUA_RUN_H
#define KIVO_TESTS_LUA_RUN_H

#include <lua.hpp>

#include <string>

// Runs a chunk in L; returns its error message without the position of the
// chunk's line, or "" when it succeeded.
inline std::string runLua(lua_State *L, const char *code)
{
	if (luaL_dostring(L, code) == 0)
		return "";
	std::string message = lua_tostring(L, -1);
	lua_pop(L, 1);
	size_t position = message.find("]:1: ");
	return position == std::string::npos ? message : message.substr(position + 5);
}

#endif // KIVO_TESTS_LUA_RUN_H
