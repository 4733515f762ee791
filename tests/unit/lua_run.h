#ifndef KIVO_TESTS_LUA_RUN_H
#define KIVO_TESTS_LUA_RUN_H

#include <lua.hpp>

#include <cstdlib>
#include <string>

// A Lua allocator that refuses every request after the next `remaining`
// ones (negative: never), for running a state out of memory on purpose.
struct LimitedAllocator
{
	int remaining = -1;

	static void *allocate(void *ud, void *ptr, size_t, size_t size)
	{
		LimitedAllocator *a = (LimitedAllocator *) ud;
		if (size == 0)
		{
			free(ptr);
			return nullptr;
		}
		if (a->remaining == 0)
			return nullptr;
		if (a->remaining > 0)
			a->remaining--;
		return realloc(ptr, size);
	}
};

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
