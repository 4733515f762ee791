#ifndef KIVO_COMMON_RUNTIME_H
#define KIVO_COMMON_RUNTIME_H

#include "common/Exception.h"
#include "common/Module.h"
#include "common/Object.h"
#include "common/Reference.h"
#include "common/types.h"

#include <lua.hpp>

#include <cstring>
#include <new>

struct SDL_mutex;

namespace kivo
{

// The contents of every Lua userdata that stands for an engine object.
struct Proxy
{
	TypeFlags flags;
	Object *object;
	// When true the userdata holds one reference on object.
	bool owned;
};

// What a module's open function hands to luax_register_module.
struct WrappedModule
{
	Module *module;
	const char *name;
	TypeFlags flags;
	const luaL_Reg *functions;
	const lua_CFunction *types;
};

// Tables kept inside the kivo table.
enum Registry
{
	REGISTRY_GC = 1,
	REGISTRY_MODULES = 2,
};

// The collector lock: held around every release a Lua finaliser makes and
// around killing a thread. Created by the first finaliser.
extern SDL_mutex *_gcmutex;
extern unsigned int _gcthread;

// Type wrapping and checking.
void luax_newtype(lua_State *L, const char *name, TypeFlags flags, void *object, bool owned = true);
bool luax_istype(lua_State *L, int idx, TypeFlags flags);
Type luax_type(lua_State *L, int idx);
// Raises the standard type error for argument idx; does not return.
int luax_typeerror(lua_State *L, const char *name);

template <typename T>
T *luax_checktype(lua_State *L, int idx, const char *name, TypeFlags flags)
{
	if (lua_type(L, idx) != LUA_TUSERDATA)
		luaL_error(L, "Incorrect parameter type: expected userdata.");
	Proxy *p = (Proxy *) lua_touserdata(L, idx);
	if ((p->flags & flags) != flags)
		luax_typeerror(L, name);
	return (T *) p->object;
}

template <typename T>
T *luax_totype(lua_State *L, int idx, const char * /* name */, TypeFlags /* flags */)
{
	return (T *) (((Proxy *) lua_touserdata(L, idx))->object);
}

// Registration.
int luax_register_type(lua_State *L, const char *name, const luaL_Reg *methods);
int luax_register_module(lua_State *L, const WrappedModule &w);
int luax_preload(lua_State *L, lua_CFunction f, const char *name);
int luax_register_searcher(lua_State *L, lua_CFunction f);

// Tables and functions in kivo.
int luax_insistglobal(lua_State *L, const char *name);
int luax_insist(lua_State *L, int idx, const char *name);
int luax_insistkivo(lua_State *L, const char *name);
int luax_getregistry(lua_State *L, Registry r);
int luax_getfunction(lua_State *L, const char *module, const char *function);
int luax_convobj(lua_State *L, int idx, const char *module, const char *function);
int luax_convobj(lua_State *L, const int *idxs, int n, const char *module, const char *function);

// Argument helpers.
int luax_assert_argc(lua_State *L, int min, int max);
int luax_assert_argc(lua_State *L, int min);
// Integer arguments narrowed to an int, clamping values beyond its range.
int luax_checkint(lua_State *L, int idx);
int luax_optint(lua_State *L, int idx, int def);
bool luax_optboolean(lua_State *L, int idx, bool def);
bool luax_toboolean(lua_State *L, int idx);
void luax_pushboolean(lua_State *L, bool b);
Reference *luax_refif(lua_State *L, int type);

// Raises msg as a Lua error, taken as plain text (with the caller's
// position, like every other error); does not return.
int luax_error(lua_State *L, const char *msg);

// Runs f, turning an engine exception (or an exhausted allocator) into a Lua
// error with its text. The error is raised after the try block has ended, so
// the longjmp skips no destructor of this frame; f itself must not raise Lua
// errors while it holds objects with destructors.
template <typename F>
void luax_catchexcept(lua_State *L, const F &f)
{
	char message[Exception::BUFFER_SIZE];
	bool failed = false;
	try
	{
		f();
	}
	catch (const std::bad_alloc &)
	{
		strcpy(message, "Out of memory.");
		failed = true;
	}
	catch (const std::exception &e)
	{
		strncpy(message, e.what(), sizeof(message) - 1);
		message[sizeof(message) - 1] = 0;
		failed = true;
	}
	if (failed)
		luax_error(L, message);
}

// The common open function of a module: creates the process-wide instance on
// the first call (a constructor exception becomes a Lua error) and retains it
// for every further Lua state, then registers the module as w describes
// (w.module is filled in here).
template <typename M>
int luax_openmodule(lua_State *L, M *&instance, WrappedModule w)
{
	if (instance == nullptr)
		luax_catchexcept(L, [&]() { instance = new M(); });
	else
		instance->retain();
	w.module = instance;
	return luax_register_module(L, w);
}

} // kivo

#endif // KIVO_COMMON_RUNTIME_H
