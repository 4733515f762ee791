#include "modules/thread/w_Thread.h"

#include "common/StrongRef.h"

#include <string>

namespace kivo
{
namespace thread
{

using sdl::Thread;
using sdl::ThreadVariant;

sdl::Thread *luax_checkthread(lua_State *L, int idx)
{
	return luax_checktype<Thread>(L, idx, "Thread", THREAD_THREAD_T);
}

static int w_Thread_start(lua_State *L)
{
	Thread *t = luax_checkthread(L, 1);
	luax_catchexcept(L, [&]() { t->start(); });
	return 0;
}

static int w_Thread_kill(lua_State *L)
{
	luax_checkthread(L, 1)->kill();
	return 0;
}

static int w_Thread_wait(lua_State *L)
{
	luax_checkthread(L, 1)->wait();
	return 0;
}

static int w_Thread_getName(lua_State *L)
{
	const std::string &name = luax_checkthread(L, 1)->getName();
	lua_pushlstring(L, name.data(), name.size());
	return 1;
}

// Pushes the value of v (nil for none) and releases the caller's reference
// on it. An object arrives as a new handle with the metatable of its type's
// name in this state.
static void pushVariant(lua_State *L, ThreadVariant *v)
{
	if (v == nullptr)
	{
		lua_pushnil(L);
		return;
	}
	switch (v->getKind())
	{
	case ThreadVariant::BOOLEAN:
		luax_pushboolean(L, v->getBoolean());
		break;
	case ThreadVariant::NUMBER:
		lua_pushnumber(L, v->getNumber());
		break;
	case ThreadVariant::STRING:
		lua_pushlstring(L, v->getString().data(), v->getString().size());
		break;
	case ThreadVariant::LIGHT_USERDATA:
		lua_pushlightuserdata(L, v->getPointer());
		break;
	case ThreadVariant::OBJECT:
		luax_pushretained(L, v->getString().c_str(), v->getFlags(), v->getObject());
		break;
	default:
		lua_pushnil(L);
		break;
	}
	luax_releaselocked(v);
}

// The common part of receive, peek and demand: takes the thread and the slot
// name, gets the variant through take and pushes its value.
template <typename F>
static int takeFromSlot(lua_State *L, const F &take)
{
	Thread *t = luax_checkthread(L, 1);
	size_t length = 0;
	const char *slot = luaL_checklstring(L, 2, &length);
	ThreadVariant *v = nullptr;
	luax_catchexcept(L, [&]() { v = take(t, std::string(slot, length)); });
	pushVariant(L, v);
	return 1;
}

static int w_Thread_receive(lua_State *L)
{
	return takeFromSlot(L, [](Thread *t, const std::string &slot) { return t->receive(slot); });
}

static int w_Thread_peek(lua_State *L)
{
	return takeFromSlot(L, [](Thread *t, const std::string &slot) { return t->peek(slot); });
}

static int w_Thread_demand(lua_State *L)
{
	Thread *self = Thread::current();
	takeFromSlot(L, [&](Thread *t, const std::string &slot) { return t->demand(slot, self); });
	if (self != nullptr && self->isKilled())
		return luaL_error(L, "%s", Thread::KILLED_MESSAGE);
	return 1;
}

static int valueError(lua_State *L)
{
	return luaL_error(L, "Expected boolean, number, string or userdata");
}

// Pushes and returns the Lua type name of the engine object at idx: what its
// metatable's __tostring answers, or, for an object that arrived in a state
// where its module is not loaded (an empty metatable), the name of its most
// derived type, whose bit is the highest of its flags.
static const char *toTypeName(lua_State *L, int idx, TypeFlags flags)
{
	if (luaL_callmeta(L, idx, "__tostring") && lua_isstring(L, -1))
		return lua_tostring(L, -1);
	const char *name = nullptr;
	for (int t = TYPE_MAX_ENUM - 1; t > INVALID_ID && name == nullptr; t--)
	{
		if ((flags & typeBit((Type) t)) != 0 && !types.find((Type) t, name))
			break;
	}
	if (name == nullptr)
		valueError(L);
	lua_pushstring(L, name);
	return lua_tostring(L, -1);
}

// The message value for the argument at idx: booleans, numbers, strings
// (every byte, and still strings when they read as numbers), light userdata
// and engine objects. Anything else, userdata of other libraries included,
// is refused.
static ThreadVariant *toVariant(lua_State *L, int idx)
{
	ThreadVariant *v = nullptr;
	switch (lua_type(L, idx))
	{
	case LUA_TBOOLEAN:
	{
		const bool b = luax_toboolean(L, idx);
		luax_catchexcept(L, [&]() { v = new ThreadVariant(b); });
		return v;
	}
	case LUA_TNUMBER:
	{
		const double n = lua_tonumber(L, idx);
		luax_catchexcept(L, [&]() { v = new ThreadVariant(n); });
		return v;
	}
	case LUA_TSTRING:
	{
		size_t length = 0;
		const char *s = lua_tolstring(L, idx, &length);
		luax_catchexcept(L, [&]() { v = new ThreadVariant(s, length); });
		return v;
	}
	case LUA_TLIGHTUSERDATA:
	{
		void *p = lua_touserdata(L, idx);
		luax_catchexcept(L, [&]() { v = new ThreadVariant(p); });
		return v;
	}
	case LUA_TUSERDATA:
	{
		Proxy *p = luax_toproxy(L, idx);
		if (p == nullptr)
			valueError(L);
		const char *typeName = toTypeName(L, idx, p->flags);
		if (p->object == nullptr)
			luax_releasederror(L, typeName);
		luax_catchexcept(L, [&]() { v = new ThreadVariant(p->object, typeName, p->flags); });
		lua_pop(L, 1);
		return v;
	}
	default:
		valueError(L);
		return nullptr;
	}
}

static int w_Thread_send(lua_State *L)
{
	Thread *t = luax_checkthread(L, 1);
	size_t length = 0;
	const char *slot = luaL_checklstring(L, 2, &length);
	ThreadVariant *made = toVariant(L, 3);
	luax_catchexcept(L, [&]() {
		StrongRef<ThreadVariant> v(made);
		t->send(std::string(slot, length), v.get());
	});
	return 0;
}

static const luaL_Reg functions[] = {
	{"start", w_Thread_start},
	{"kill", w_Thread_kill},
	{"wait", w_Thread_wait},
	{"getName", w_Thread_getName},
	{"receive", w_Thread_receive},
	{"demand", w_Thread_demand},
	{"peek", w_Thread_peek},
	{"send", w_Thread_send},
	{nullptr, nullptr},
};

int luaopen_thread(lua_State *L)
{
	return luax_register_type(L, "Thread", functions);
}

int w_openworker(lua_State *L)
{
	Thread *t = (Thread *) lua_touserdata(L, 1);
	lua_getglobal(L, "require");
	lua_pushstring(L, "kivo.thread");
	lua_call(L, 1, 0);
	luax_insistglobal(L, "kivo");
	luax_pushretained(L, "Thread", THREAD_THREAD_T, t);
	lua_setfield(L, -2, "_curthread");
	return 0;
}

} // thread
} // kivo
