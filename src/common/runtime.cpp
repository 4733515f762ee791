/*
 * Connects engine objects to Lua. An object travels as a Proxy userdata whose flags tell its
 * types, and the metatable for its name supplies methods and a finaliser that releases an owned
 * reference. luax_register_type has to run for a name before luax_newtype uses it, or the object
 * gets an empty metatable without a finaliser. Modules are kept alive through kivo._modules while
 * their functions sit in kivo itself. The other helpers find or create those tables, convert
 * arguments through kivo functions and narrow values.
 */
#include "common/runtime.h"

#include <SDL.h>
#include <SDL_thread.h>

#include <climits>

namespace kivo
{

SDL_mutex *_gcmutex = nullptr;
// The thread that last released an object in a finaliser; it is not reset when the lock is given
// back.
unsigned int _gcthread = 0;

static int w__gc(lua_State *L)
{
	// Modules may be finalised by several states at once (threads); creating
	// the lock once per process is serialised by the function-local static.
	static SDL_mutex *const mutex = SDL_CreateMutex();
	// Set before the ownership test, so even a proxy that owns nothing brings the lock into being.
	_gcmutex = mutex;

	Proxy *p = (Proxy *) lua_touserdata(L, 1);
	if (!p->owned)
		return 0;

	// Finalisers of different states release one at a time, and _gcthread is written only once the
	// lock is held.
	SDL_mutexP(_gcmutex);
	_gcthread = (unsigned int) SDL_ThreadID();
	p->object->release();
	SDL_mutexV(_gcmutex);
	return 0;
}

// The type name is bound as an upvalue, which lets one function serve both __tostring and type.
static int w__tostring(lua_State *L)
{
	lua_pushvalue(L, lua_upvalueindex(1));
	return 1;
}

static int w__typeOf(lua_State *L)
{
	Proxy *p = (Proxy *) lua_touserdata(L, 1);
	if (p == nullptr)
		return luaL_typerror(L, 1, "userdata");
	Type t = luax_type(L, 2);
	// An unknown name gives false; testing for INVALID_ID first keeps it out of typeBit.
	luax_pushboolean(L, t != INVALID_ID && (p->flags & typeBit(t)) != 0);
	return 1;
}

// Nothing is retained here: with owned true the userdata takes over a reference the caller already
// holds.
void luax_newtype(lua_State *L, const char *name, TypeFlags flags, void *object, bool owned)
{
	Proxy *p = (Proxy *) lua_newuserdata(L, sizeof(Proxy));
	p->flags = flags;
	p->object = (Object *) object;
	p->owned = owned;
	// For a registered name this pushes the existing metatable instead of making a new one.
	luaL_newmetatable(L, name);
	lua_setmetatable(L, -2);
}

bool luax_istype(lua_State *L, int idx, TypeFlags flags)
{
	if (lua_type(L, idx) != LUA_TUSERDATA)
		return false;
	// All the requested bits must be present: a proxy with flags 6 passes for 2, but one with
	// flags 2 fails for 6.
	return (((Proxy *) lua_touserdata(L, idx))->flags & flags) == flags;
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

int luax_register_type(lua_State *L, const char *name, const luaL_Reg *methods)
{
	luaL_newmetatable(L, name);

	// The metatable is its own __index, so methods are looked up in the same table.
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

	// Registered last, so a type's own method replaces a default of the same name, such as type.
	if (methods != nullptr)
		luaL_register(L, nullptr, methods);

	lua_pop(L, 1);
	return 0;
}

int luax_register_module(lua_State *L, const WrappedModule &w)
{
	luax_getregistry(L, REGISTRY_MODULES);

	Proxy *p = (Proxy *) lua_newuserdata(L, sizeof(Proxy));
	p->flags = w.flags;
	p->object = w.module;
	// The proxy takes over the reference that luax_openmodule created or retained for this state.
	p->owned = true;

	luaL_newmetatable(L, w.module->getName());
	lua_pushvalue(L, -1);
	lua_setfield(L, -2, "__index");
	lua_pushcfunction(L, w__gc);
	lua_setfield(L, -2, "__gc");
	lua_setmetatable(L, -2);

	// This entry keeps the proxy from being collected, and with it the module's reference, until
	// it is replaced or the state closes.
	lua_setfield(L, -2, w.name);
	lua_pop(L, 1);

	luax_insistglobal(L, "kivo");
	lua_newtable(L);
	if (w.functions != nullptr)
		luaL_register(L, nullptr, w.functions);
	if (w.types != nullptr)
	{
		// These are called as plain C functions with the module's table on top, so each must leave
		// the stack as it found it.
		for (const lua_CFunction *t = w.types; *t != nullptr; t++)
			(*t)(L);
	}
	lua_setfield(L, -2, w.name);
	lua_pop(L, 1);
	return 0;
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
	// Appending after the last loader means the existing ones are tried first.
	int length = (int) lua_objlen(L, -1);
	lua_pushcfunction(L, f);
	lua_rawseti(L, -2, length + 1);
	lua_pop(L, 2);
	return 0;
}

int luax_insistglobal(lua_State *L, const char *name)
{
	lua_getglobal(L, name);
	// A global of this name that is not a table is replaced by a new, empty one.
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
	// Made absolute because the pushes below would shift a relative index: with three values on
	// the stack, -1 becomes 3. Pseudo-indices stay as they are.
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
	// Drops the kivo table from under the result, leaving one value pushed.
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
	// Moves the function into the slot of the kivo table; popping the module table then leaves
	// just the function.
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
	// The result overwrites the first argument, so its position is fixed before anything is
	// pushed.
	int target = idxs[0];
	if (target < 0 && target > LUA_REGISTRYINDEX)
		target += lua_gettop(L) + 1;
	luax_getfunction(L, module, function);
	for (int i = 0; i < n; i++)
	{
		// Each copy already pushed shifts them by one more. With three values and indices -2 and
		// -1, both lookups use -3: first slot 2 with four on the stack, then slot 3 with five.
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

// Matters where lua_Integer is wider than int; where they are equally wide, neither test is ever
// true.
static int clampToInt(lua_Integer value)
{
	if (value < INT_MIN)
		return INT_MIN;
	if (value > INT_MAX)
		return INT_MAX;
	return (int) value;
}

int luax_checkint(lua_State *L, int idx)
{
	return clampToInt(luaL_checkinteger(L, idx));
}

int luax_optint(lua_State *L, int idx, int def)
{
	return clampToInt(luaL_optinteger(L, idx, def));
}

bool luax_optboolean(lua_State *L, int idx, bool def)
{
	// Only a real boolean counts: nil, 0 or a string gives def, unlike luax_toboolean, which
	// follows Lua's truth rules.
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

// Tests the value on top of the stack. On a mismatch it is popped and the result is null;
// otherwise the caller owns the new Reference.
Reference *luax_refif(lua_State *L, int type)
{
	if (lua_type(L, -1) != type)
	{
		lua_pop(L, 1);
		return nullptr;
	}
	return new Reference(L);
}

int luax_error(lua_State *L, const char *msg)
{
	return luaL_error(L, "%s", msg);
}

} // kivo
