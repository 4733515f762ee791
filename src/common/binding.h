#ifndef KIVO_COMMON_BINDING_H
#define KIVO_COMMON_BINDING_H

// The binding layer: how engine objects meet Lua. An engine object reaches
// Lua only as a full userdata holding a Proxy, whose metatable the engine
// registered and marked; a Proxy that owns its object holds one reference
// on it, given up by the finaliser under the collector lock. Arguments are
// checked with luax_checktype (or a module's luax_check<type> over it),
// which raises the standard type errors; numbers are read by the rules of
// common/numbers.h. Every Lua-facing function runs engine code through
// luax_catchexcept or luax_pushnew, so an engine exception becomes a Lua
// error raised once no object with a destructor is alive in the frames the
// error jumps over. A module is opened by luax_openmodule from its ordered
// list of backends, and every script compiled into the executable is
// loaded by luax_loadscript. This header brings in the number rules and the
// collector lock, so a wrapper file includes it alone.

#include "common/CollectorLock.h"
#include "common/EmbeddedText.h"
#include "common/Exception.h"
#include "common/Module.h"
#include "common/Object.h"
#include "common/Reference.h"
#include "common/numbers.h"
#include "common/types.h"

#include <lua.hpp>

#include <cstdio>
#include <cstring>
#include <new>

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

// Raises msg as a Lua error, taken as plain text (with the caller's
// position, like every other error); does not return.
int luax_error(lua_State *L, const char *msg);

// Runs f; when it throws an engine exception (or the allocator is
// exhausted), copies the exception's text into message and returns false.
template <typename F>
bool luax_try(const F &f, char (&message)[Exception::BUFFER_SIZE])
{
	try
	{
		f();
		return true;
	}
	catch (const std::bad_alloc &)
	{
		strcpy(message, "Out of memory.");
	}
	catch (const std::exception &e)
	{
		strncpy(message, e.what(), sizeof(message) - 1);
		message[sizeof(message) - 1] = 0;
	}
	return false;
}

// Runs f, turning an engine exception (or an exhausted allocator) into a Lua
// error with its text. The error is raised after the try block has ended, so
// the longjmp skips no destructor of this frame; f itself must not raise Lua
// errors while it holds objects with destructors.
template <typename F>
void luax_catchexcept(lua_State *L, const F &f)
{
	char message[Exception::BUFFER_SIZE];
	if (!luax_try(f, message))
		luax_error(L, message);
}

// Type wrapping and checking.

// The Proxy of the value at idx when it is a userdata the engine made (its
// metatable was registered by the engine and its size is a Proxy's), else
// null. Other userdata, whatever their metatable holds, are never read.
Proxy *luax_toproxy(lua_State *L, int idx);

// Pushes a new userdata with an empty Proxy (no object yet, owned) and the
// metatable registered under name (created, and marked as the engine's, if
// none exists yet). It raises only Lua's memory error, before any object
// depends on it.
Proxy *luax_newproxy(lua_State *L, const char *name, TypeFlags flags);

// Pushes a userdata for the object that make() creates and hands over with
// its one reference. The userdata exists before make() runs, so no failure
// strands the object; an exception from make() becomes a Lua error.
// Returns the object, which may be null (make's way of failing softly).
template <typename F>
auto luax_pushnew(lua_State *L, const char *name, TypeFlags flags, const F &make) -> decltype(make())
{
	Proxy *p = luax_newproxy(L, name, flags);
	decltype(make()) object = nullptr;
	luax_catchexcept(L, [&]() { object = make(); });
	p->object = object;
	return object;
}

// Pushes a userdata holding one more reference on an existing object.
void luax_pushretained(lua_State *L, const char *name, TypeFlags flags, Object *object);

bool luax_istype(lua_State *L, int idx, TypeFlags flags);
Type luax_type(lua_State *L, int idx);
// Raises the standard type error for argument idx; does not return.
int luax_typeerror(lua_State *L, const char *name);
// Raises "Attempt to use a released %s." for a handle whose object was
// released (its finaliser was called from Lua); does not return.
int luax_releasederror(lua_State *L, const char *name);

template <typename T>
T *luax_checktype(lua_State *L, int idx, const char *name, TypeFlags flags)
{
	Proxy *p = luax_toproxy(L, idx);
	if (p == nullptr)
	{
		if (lua_type(L, idx) != LUA_TUSERDATA)
			luaL_error(L, "Incorrect parameter type: expected userdata.");
		luax_typeerror(L, name);
	}
	if ((p->flags & flags) != flags)
		luax_typeerror(L, name);
	if (p->object == nullptr)
		luax_releasederror(L, name);
	return static_cast<T *>(p->object);
}

// The object of a userdata that luax_istype accepted; raises the released
// error when its object is gone.
template <typename T>
T *luax_totype(lua_State *L, int idx, const char *name, TypeFlags /* flags */)
{
	Proxy *p = luax_toproxy(L, idx);
	if (p == nullptr || p->object == nullptr)
		luax_releasederror(L, name);
	return static_cast<T *>(p->object);
}

// Registration.
int luax_register_type(lua_State *L, const char *name, const luaL_Reg *methods);
// Takes over the caller's reference on w.module: stores the module's entry
// in the module registry, anchored in the Lua registry too (so a game that
// empties kivo._modules cannot release a module still in use), then makes
// the module's table in kivo. If Lua runs out of memory before the entry
// holds the module, the reference is released and the error goes on.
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
bool luax_optboolean(lua_State *L, int idx, bool def);
bool luax_toboolean(lua_State *L, int idx);
void luax_pushboolean(lua_State *L, bool b);
Reference *luax_refif(lua_State *L, int type);

// A script compiled into the executable, and the name its chunk (and so
// its errors and tracebacks) carries.
struct EmbeddedScript
{
	const char *name;
	const EmbeddedText *text;
};

// The one loader of embedded scripts: compiles the script and pushes its
// chunk. A script that does not compile (or for which memory runs out)
// raises "Could not load <name>: <reason>", so no function it defines is
// ever silently missing.
void luax_loadscript(lua_State *L, const EmbeddedScript &script);
// Compiles and calls the script, leaving nresults results (as lua_call);
// an error while it runs propagates.
void luax_runscript(lua_State *L, const EmbeddedScript &script, int nresults);

// One way to make a module's implementation: a constructor, which throws
// when the implementation cannot work here (no device, no memory), or a
// maker that returns null when it has nothing to work with and the next one
// is to be tried without a word (no joystick attached). A module lists its
// backends in the order they are tried, ended by null.
template <typename M>
using BackendMaker = M *();
template <typename M>
using Backend = BackendMaker<M> *;

// The backend that makes Impl as the module M.
template <typename M, typename Impl>
M *luax_backend()
{
	return new Impl();
}

// Takes the process-wide instance of a module for one more Lua state, under
// the collector lock: retains the instance there is, else makes one with
// the first of backends that succeeds. When a list of several backends has
// one fail, its message is printed and the next is tried; one that makes
// null is passed over quietly. Fills message and returns null when none
// succeeds: with the constructor's message for a single backend (or "Could
// not open the <name> module." when it made null), "Could not open any
// <name> module." for several.
template <typename M>
M *luax_takemodule(M *&instance, const Backend<M> *backends, const char *name, char (&message)[Exception::BUFFER_SIZE])
{
	CollectorLock lock;
	if (instance != nullptr)
	{
		instance->retain();
		return instance;
	}
	const bool several = backends[0] != nullptr && backends[1] != nullptr;
	snprintf(message, sizeof(message), "Could not open the %s module.", name);
	for (const Backend<M> *backend = backends; *backend != nullptr; backend++)
	{
		M *module = nullptr;
		const bool made = luax_try([&]() { module = (*backend)(); }, message);
		if (made && module != nullptr)
		{
			module->setInstanceSlot(&instance, [](void *slot) { *static_cast<M **>(slot) = nullptr; });
			instance = module;
			return instance;
		}
		if (!made && several)
			printf("%s\n", message);
	}
	if (several)
		snprintf(message, sizeof(message), "Could not open any %s module.", name);
	return nullptr;
}

// The open function of every module: takes the instance from backends (a
// failure becomes a Lua error) and registers it as w describes (w.module is
// filled in here), then runs the module's embedded script, if it has one,
// which adds the module's functions written in Lua. The module's destructor
// empties the instance slot, so a module opened after its last state has
// closed is made anew.
template <typename M>
int luax_openmodule(
	lua_State *L, M *&instance, WrappedModule w, const Backend<M> *backends, const EmbeddedScript *script = nullptr)
{
	char message[Exception::BUFFER_SIZE];
	w.module = luax_takemodule(instance, backends, w.name, message);
	if (w.module == nullptr)
		return luax_error(L, message);
	luax_register_module(L, w);
	if (script != nullptr)
		luax_runscript(L, *script, 0);
	return 0;
}

// The same for a module with one backend, the type of its instance, and no
// script.
template <typename M>
int luax_openmodule(lua_State *L, M *&instance, const WrappedModule &w)
{
	static const Backend<M> backends[] = {luax_backend<M, M>, nullptr};
	return luax_openmodule(L, instance, w, backends);
}

// Remembers L as the main thread of its state; called once per state, from
// the state's main thread.
void luax_setmainstate(lua_State *L);
// The main thread of L's state (L itself when none was remembered): a
// coroutine may be collected while its state lives on.
lua_State *luax_getmainstate(lua_State *L);

// Whether the caller runs on the process's main thread: the one that
// started the program and set up its main Lua state, and the only one that
// may use SDL video.
bool luax_ismainthread();

} // kivo

#endif // KIVO_COMMON_BINDING_H
