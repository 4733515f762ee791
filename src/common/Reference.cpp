#include "common/Reference.h"

#include "common/runtime.h"

namespace kivo
{

Reference::Reference()
	: L(nullptr)
	, idx(LUA_REFNIL)
{
}

Reference::Reference(lua_State *L)
	: L(nullptr)
	, idx(LUA_REFNIL)
{
	ref(L);
}

Reference::~Reference()
{
	unref();
}

void Reference::ref(lua_State *L)
{
	unref();
	// The registry is shared by every thread of a state, so the value can be
	// taken from a coroutine's stack and kept for the main thread's.
	this->L = luax_getmainstate(L);
	idx = luaL_ref(L, LUA_REGISTRYINDEX);
}

void Reference::push()
{
	if (idx != LUA_REFNIL)
		lua_rawgeti(L, LUA_REGISTRYINDEX, idx);
	else if (L != nullptr)
		lua_pushnil(L);
}

void Reference::unref()
{
	if (idx != LUA_REFNIL)
	{
		luaL_unref(L, LUA_REGISTRYINDEX, idx);
		idx = LUA_REFNIL;
	}
}

lua_State *Reference::getL()
{
	return L;
}

} // kivo
