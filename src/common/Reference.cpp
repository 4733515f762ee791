#include "common/Reference.h"

#include "common/binding.h"

#include <mutex>

namespace kivo
{

// Every reference that holds a value, so that a closing state can find its
// own. Guarded by holdersLock, which is never held across a Lua call.
static std::mutex holdersLock;
static Reference *holders = nullptr;

Reference::Reference()
	: L(nullptr)
	, idx(LUA_REFNIL)
	, previous(nullptr)
	, next(nullptr)
{
}

Reference::Reference(lua_State *L)
	: Reference()
{
	ref(L);
}

Reference::~Reference()
{
	unref();
}

void Reference::link()
{
	previous = nullptr;
	next = holders;
	if (holders != nullptr)
		holders->previous = this;
	holders = this;
}

// Does nothing for a reference that is not in the list.
void Reference::unlink()
{
	if (previous != nullptr)
		previous->next = next;
	else if (holders == this)
		holders = next;
	else
		return;
	if (next != nullptr)
		next->previous = previous;
	previous = next = nullptr;
}

void Reference::ref(lua_State *L)
{
	unref();
	// The registry is shared by every thread of a state, so the value can be
	// taken from a coroutine's stack and kept for the main thread's.
	lua_State *main = luax_getmainstate(L);
	const int made = luaL_ref(L, LUA_REGISTRYINDEX);
	std::lock_guard<std::mutex> lock(holdersLock);
	this->L = main;
	idx = made;
	link();
}

void Reference::push()
{
	if (L == nullptr)
		return;
	if (idx != LUA_REFNIL)
		lua_rawgeti(L, LUA_REGISTRYINDEX, idx);
	else
		lua_pushnil(L);
}

void Reference::unref()
{
	lua_State *state = nullptr;
	int held = LUA_REFNIL;
	{
		// A nil value is linked too (luaL_ref gives it LUA_REFNIL).
		std::lock_guard<std::mutex> lock(holdersLock);
		unlink();
		state = L;
		held = idx;
		idx = LUA_REFNIL;
	}
	// A detached reference's state is gone, and its registry with it.
	if (state != nullptr && held != LUA_REFNIL)
		luaL_unref(state, LUA_REGISTRYINDEX, held);
}

lua_State *Reference::getL()
{
	return L;
}

void Reference::detachAll(lua_State *L)
{
	std::lock_guard<std::mutex> lock(holdersLock);
	for (Reference *r = holders; r != nullptr;)
	{
		Reference *following = r->next;
		if (r->L == L)
		{
			r->L = nullptr;
			r->idx = LUA_REFNIL;
			r->unlink();
		}
		r = following;
	}
}

} // kivo
