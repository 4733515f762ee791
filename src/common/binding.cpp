#include "common/binding.h"

#include "common/FrameCounts.h"

#include <thread>

namespace kivo
{

// Registry keys and the engine's metatable mark: their addresses are unique
// and no Lua code can make them.
static const char engineMarkKey = 0;
static const char moduleAnchorsKey = 0;
static const char mainStateKey = 0;
static const char closeMarkKey = 0;

// Pushes the metatable registered under name, creating it when it does not
// exist yet, with the engine's mark: the light userdata &engineMarkKey at
// index 1, where a lookup is quickest. Lua code can copy the mark into a
// table of its own, but it can only give such a table to a userdata it
// makes with newproxy, which is never the size of a Proxy.
// The finaliser is set at once: a handle can arrive in a state before its
// type is registered there (a thread slot's object in a worker that has not
// opened the object's module), and it must still release its reference.
static int w__gc(lua_State *L);

static void pushEngineMetatable(lua_State *L, const char *name)
{
	if (luaL_newmetatable(L, name) == 0)
		return;
	lua_pushlightuserdata(L, (void *) &engineMarkKey);
	lua_rawseti(L, -2, 1);
	lua_pushcfunction(L, w__gc);
	lua_setfield(L, -2, "__gc");
}

// Every argument check of every Lua-facing function passes here, so it
// makes as few calls into Lua as it can. A light userdata has length 0.
Proxy *luax_toproxy(lua_State *L, int idx)
{
	frameCounts().objectChecks++;
	Proxy *p = (Proxy *) lua_touserdata(L, idx);
	if (p == nullptr || lua_objlen(L, idx) != sizeof(Proxy) || !lua_getmetatable(L, idx))
		return nullptr;
	lua_rawgeti(L, -1, 1);
	const bool marked = lua_touserdata(L, -1) == &engineMarkKey;
	lua_pop(L, 2);
	return marked ? p : nullptr;
}

// Releases the reference a proxy owns, once: the proxy is emptied first.
static void releaseProxy(Proxy *p)
{
	Object *object = p->object;
	p->object = nullptr;
	luax_releaselocked(object);
}

// The finaliser of every engine object type. Lua code can call it too
// (obj:__gc()): the object is released once and the handle then answers
// every method with the released error. Module entries have a finaliser of
// their own, which no Lua code can reach.
static int w__gc(lua_State *L)
{
	Proxy *p = luax_toproxy(L, 1);
	if (p != nullptr && p->owned && p->object != nullptr && (p->flags & typeBit(MODULE_ID)) == 0)
		releaseProxy(p);
	return 0;
}

static int w__gcmodule(lua_State *L)
{
	Proxy *p = (Proxy *) lua_touserdata(L, 1);
	if (p != nullptr && p->object != nullptr)
		releaseProxy(p);
	return 0;
}

static int w__tostring(lua_State *L)
{
	lua_pushvalue(L, lua_upvalueindex(1));
	return 1;
}

static int w__typeOf(lua_State *L)
{
	Proxy *p = luax_toproxy(L, 1);
	if (p == nullptr)
		return luaL_typerror(L, 1, "userdata");
	Type t = luax_type(L, 2);
	luax_pushboolean(L, t != INVALID_ID && (p->flags & typeBit(t)) != 0);
	return 1;
}

Proxy *luax_newproxy(lua_State *L, const char *name, TypeFlags flags)
{
	Proxy *p = (Proxy *) lua_newuserdata(L, sizeof(Proxy));
	p->flags = flags;
	p->object = nullptr;
	p->owned = true;
	pushEngineMetatable(L, name);
	lua_setmetatable(L, -2);
	return p;
}

void luax_pushretained(lua_State *L, const char *name, TypeFlags flags, Object *object)
{
	Proxy *p = luax_newproxy(L, name, flags);
	object->retain();
	p->object = object;
}

bool luax_istype(lua_State *L, int idx, TypeFlags flags)
{
	Proxy *p = luax_toproxy(L, idx);
	return p != nullptr && (p->flags & flags) == flags;
}

Type luax_type(lua_State *L, int idx)
{
	Type t = INVALID_ID;
	types.find(luaL_checkstring(L, idx), t);
	return t;
}

int luax_typeerror(lua_State *L, const char *name)
{
	return luaL_error(L, "Incorrect parameter type: expected %s", name);
}

int luax_releasederror(lua_State *L, const char *name)
{
	return luaL_error(L, "Attempt to use a released %s.", name);
}

int luax_register_type(lua_State *L, const char *name, const luaL_Reg *methods)
{
	pushEngineMetatable(L, name);

	lua_pushvalue(L, -1);
	lua_setfield(L, -2, "__index");

	lua_pushcfunction(L, w__gc);
	lua_setfield(L, -2, "__gc");

	lua_pushstring(L, name);
	lua_pushcclosure(L, w__tostring, 1);
	lua_setfield(L, -2, "__tostring");

	lua_pushstring(L, name);
	lua_pushcclosure(L, w__tostring, 1);
	lua_setfield(L, -2, "type");

	lua_pushcfunction(L, w__typeOf);
	lua_setfield(L, -2, "typeOf");

	if (methods != nullptr)
		luaL_register(L, nullptr, methods);

	lua_pop(L, 1);
	return 0;
}

// Stores the value on top of the stack (and leaves it there) under name in
// the table kept in the Lua registry under key, made when missing.
static void setAnchored(lua_State *L, const void *key, const char *name)
{
	lua_pushlightuserdata(L, (void *) key);
	lua_rawget(L, LUA_REGISTRYINDEX);
	if (!lua_istable(L, -1))
	{
		lua_pop(L, 1);
		lua_newtable(L);
		lua_pushlightuserdata(L, (void *) key);
		lua_pushvalue(L, -2);
		lua_rawset(L, LUA_REGISTRYINDEX);
	}
	lua_pushvalue(L, -2);
	lua_setfield(L, -2, name);
	lua_pop(L, 1);
}

// Run under lua_cpcall: makes the module's registry entry and stores it.
// The entry takes the module only after the last step that can fail, so a
// failed call leaves the reference with the caller.
static int registerModuleEntry(lua_State *L)
{
	const WrappedModule *w = (const WrappedModule *) lua_touserdata(L, 1);
	luax_getregistry(L, REGISTRY_MODULES);

	Proxy *p = (Proxy *) lua_newuserdata(L, sizeof(Proxy));
	p->flags = w->flags;
	p->object = nullptr;
	p->owned = true;

	// The entry's metatable is out of Lua's reach (no __index, a false
	// __metatable), so no game can call the finaliser of a module in use.
	if (luaL_newmetatable(L, w->module->getName()) != 0)
	{
		lua_pushcfunction(L, w__gcmodule);
		lua_setfield(L, -2, "__gc");
		lua_pushboolean(L, 0);
		lua_setfield(L, -2, "__metatable");
	}
	lua_setmetatable(L, -2);

	setAnchored(L, &moduleAnchorsKey, w->name);
	lua_setfield(L, -2, w->name);
	p->object = w->module;
	return 0;
}

int luax_register_module(lua_State *L, const WrappedModule &w)
{
	if (lua_cpcall(L, registerModuleEntry, (void *) &w) != 0)
	{
		luax_releaselocked(w.module);
		return lua_error(L);
	}

	luax_insistglobal(L, "kivo");
	lua_newtable(L);
	if (w.functions != nullptr)
		luaL_register(L, nullptr, w.functions);
	if (w.types != nullptr)
	{
		for (const lua_CFunction *t = w.types; *t != nullptr; t++)
			(*t)(L);
	}
	lua_setfield(L, -2, w.name);
	lua_pop(L, 1);
	return 0;
}

void luax_loadscript(lua_State *L, const EmbeddedScript &script)
{
	if (luaL_loadbuffer(L, script.text->data, script.text->size, script.name) != 0)
		luaL_error(L, "Could not load %s: %s", script.name, lua_tostring(L, -1));
}

void luax_runscript(lua_State *L, const EmbeddedScript &script, int nresults)
{
	luax_loadscript(L, script);
	lua_call(L, 0, nresults);
}

int luax_preload(lua_State *L, lua_CFunction f, const char *name)
{
	lua_getglobal(L, "package");
	lua_getfield(L, -1, "preload");
	lua_pushcfunction(L, f);
	lua_setfield(L, -2, name);
	lua_pop(L, 2);
	return 0;
}

int luax_register_searcher(lua_State *L, lua_CFunction f)
{
	lua_getglobal(L, "package");
	if (lua_isnil(L, -1))
		return luaL_error(L, "Can't register searcher: package table does not exist.");
	lua_getfield(L, -1, "loaders");
	if (lua_isnil(L, -1))
		return luaL_error(L, "Can't register searcher: package.loaders table does not exist.");
	int length = (int) lua_objlen(L, -1);
	lua_pushcfunction(L, f);
	lua_rawseti(L, -2, length + 1);
	lua_pop(L, 2);
	return 0;
}

int luax_insistglobal(lua_State *L, const char *name)
{
	lua_getglobal(L, name);
	if (!lua_istable(L, -1))
	{
		lua_pop(L, 1);
		lua_newtable(L);
		lua_pushvalue(L, -1);
		lua_setglobal(L, name);
	}
	return 1;
}

int luax_insist(lua_State *L, int idx, const char *name)
{
	if (idx < 0 && idx > LUA_REGISTRYINDEX)
		idx += lua_gettop(L) + 1;
	lua_getfield(L, idx, name);
	if (!lua_istable(L, -1))
	{
		lua_pop(L, 1);
		lua_newtable(L);
		lua_pushvalue(L, -1);
		lua_setfield(L, idx, name);
	}
	return 1;
}

int luax_insistkivo(lua_State *L, const char *name)
{
	luax_insistglobal(L, "kivo");
	luax_insist(L, -1, name);
	lua_replace(L, -2);
	return 1;
}

int luax_getregistry(lua_State *L, Registry r)
{
	switch (r)
	{
	case REGISTRY_GC:
		return luax_insistkivo(L, "_gc");
	case REGISTRY_MODULES:
		return luax_insistkivo(L, "_modules");
	}
	return luaL_error(L, "Attempted to use invalid registry.");
}

int luax_getfunction(lua_State *L, const char *module, const char *function)
{
	lua_getglobal(L, "kivo");
	if (lua_isnil(L, -1))
		return luaL_error(L, "Could not find global kivo!");
	lua_getfield(L, -1, module);
	if (lua_isnil(L, -1))
		return luaL_error(L, "Could not find kivo.%s!", module);
	lua_getfield(L, -1, function);
	if (lua_isnil(L, -1))
		return luaL_error(L, "Could not find kivo.%s.%s!", module, function);
	lua_replace(L, -3);
	lua_pop(L, 1);
	return 1;
}

int luax_convobj(lua_State *L, int idx, const char *module, const char *function)
{
	return luax_convobj(L, &idx, 1, module, function);
}

int luax_convobj(lua_State *L, const int *idxs, int n, const char *module, const char *function)
{
	int target = idxs[0];
	if (target < 0 && target > LUA_REGISTRYINDEX)
		target += lua_gettop(L) + 1;
	luax_getfunction(L, module, function);
	for (int i = 0; i < n; i++)
	{
		int arg = idxs[i];
		// The function pushed above shifts relative indices by one.
		lua_pushvalue(L, (arg < 0 && arg > LUA_REGISTRYINDEX) ? arg - 1 - i : arg);
	}
	lua_call(L, n, 1);
	lua_replace(L, target);
	return 0;
}

int luax_assert_argc(lua_State *L, int min, int max)
{
	int argc = lua_gettop(L);
	if (argc < min || argc > max)
		return luaL_error(L, "Incorrect number of arguments. Got [%d], expected [%d-%d]", argc, min, max);
	return 0;
}

int luax_assert_argc(lua_State *L, int min)
{
	int argc = lua_gettop(L);
	if (argc < min)
		return luaL_error(L, "Incorrect number of arguments. Got [%d], expected at least [%d]", argc, min);
	return 0;
}

bool luax_optboolean(lua_State *L, int idx, bool def)
{
	if (lua_isboolean(L, idx))
		return lua_toboolean(L, idx) != 0;
	return def;
}

bool luax_toboolean(lua_State *L, int idx)
{
	return lua_toboolean(L, idx) != 0;
}

void luax_pushboolean(lua_State *L, bool b)
{
	lua_pushboolean(L, b ? 1 : 0);
}

Reference *luax_refif(lua_State *L, int type)
{
	if (lua_type(L, -1) != type)
	{
		lua_pop(L, 1);
		return nullptr;
	}
	// Lua-facing code calls this, so the allocation must not throw.
	Reference *r = new (std::nothrow) Reference();
	if (r == nullptr)
	{
		lua_pop(L, 1);
		luaL_error(L, "Out of memory.");
	}
	r->ref(L);
	return r;
}

// The finaliser of the state's closing mark, which only lua_close collects
// (the registry holds it): the references into this state let go of it.
static int w__closestate(lua_State *L)
{
	Reference::detachAll(luax_getmainstate(L));
	return 0;
}

void luax_setmainstate(lua_State *L)
{
	lua_pushlightuserdata(L, (void *) &mainStateKey);
	lua_pushthread(L);
	lua_rawset(L, LUA_REGISTRYINDEX);

	lua_pushlightuserdata(L, (void *) &closeMarkKey);
	lua_newuserdata(L, 1);
	lua_createtable(L, 0, 1);
	lua_pushcfunction(L, w__closestate);
	lua_setfield(L, -2, "__gc");
	lua_setmetatable(L, -2);
	lua_rawset(L, LUA_REGISTRYINDEX);
}

lua_State *luax_getmainstate(lua_State *L)
{
	lua_pushlightuserdata(L, (void *) &mainStateKey);
	lua_rawget(L, LUA_REGISTRYINDEX);
	lua_State *main = lua_tothread(L, -1);
	lua_pop(L, 1);
	return main != nullptr ? main : L;
}

int luax_error(lua_State *L, const char *msg)
{
	return luaL_error(L, "%s", msg);
}

// Static initialisation runs on the thread that starts the program, before
// main and so before any Lua state exists.
static const std::thread::id processMainThread = std::this_thread::get_id();

bool luax_ismainthread()
{
	return std::this_thread::get_id() == processMainThread;
}

} // kivo
