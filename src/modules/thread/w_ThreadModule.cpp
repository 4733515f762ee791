#include "modules/filesystem/File.h"
#include "modules/thread/sdl/ThreadModule.h"
#include "modules/thread/w_Thread.h"

namespace kivo
{
namespace thread
{

using sdl::Thread;

// The one thread module of the process, shared by every Lua state.
static sdl::ThreadModule *instance = nullptr;

// newThread(name, source): source is a file name, a File or Data (such as
// FileData) holding the code.
static int w_newThread(lua_State *L)
{
	const char *name = luaL_checkstring(L, 1);
	if (lua_type(L, 2) == LUA_TSTRING)
		luax_convobj(L, 2, "filesystem", "newFile");
	if (luax_istype(L, 2, FILESYSTEM_FILE_T))
	{
		filesystem::File *file = luax_totype<filesystem::File>(L, 2, "File", FILESYSTEM_FILE_T);
		luax_pushnew(L, "FileData", FILESYSTEM_FILE_DATA_T, [&]() { return file->read(-1); });
		lua_replace(L, 2);
	}
	Data *code = luax_checktype<Data>(L, 2, "Data", DATA_T);
	Thread *t = luax_pushnew(L, "Thread", THREAD_THREAD_T, [&]() { return instance->newThread(name, code); });
	if (t == nullptr)
		return luaL_error(L, "A thread with that name already exists.");
	return 1;
}

static int w_getThread(lua_State *L)
{
	if (lua_isnoneornil(L, 1))
	{
		luax_insistglobal(L, "kivo");
		lua_getfield(L, -1, "_curthread");
		return 1;
	}
	const char *name = luaL_checkstring(L, 1);
	Proxy *p = luax_newproxy(L, "Thread", THREAD_THREAD_T);
	luax_catchexcept(L, [&]() { p->object = instance->getThread(name); });
	if (p->object == nullptr)
		lua_pushnil(L);
	return 1;
}

// The handles are made before any thread is retained, so running out of
// memory strands no reference.
static int w_getThreads(lua_State *L)
{
	for (;;)
	{
		// Room for a few threads made meanwhile; more than that, and it
		// tries again.
		const unsigned capacity = instance->getThreadCount() + 4;
		lua_settop(L, 0);
		lua_createtable(L, (int) capacity, 0);
		for (unsigned i = 1; i <= capacity; i++)
		{
			luax_newproxy(L, "Thread", THREAD_THREAD_T);
			lua_rawseti(L, 1, (int) i);
		}
		Thread **found = (Thread **) lua_newuserdata(L, capacity * sizeof(Thread *));
		const unsigned count = instance->getThreads(found, capacity);
		const unsigned filled = count < capacity ? count : capacity;
		for (unsigned i = 0; i < filled; i++)
		{
			lua_rawgeti(L, 1, (int) i + 1);
			((Proxy *) lua_touserdata(L, -1))->object = found[i];
			lua_pop(L, 1);
		}
		if (count > capacity)
			continue;

		lua_newtable(L);
		for (unsigned i = 0; i < count; i++)
		{
			const std::string &name = found[i]->getName();
			lua_pushlstring(L, name.data(), name.size());
			lua_rawgeti(L, 1, (int) i + 1);
			lua_rawset(L, -3);
		}
		return 1;
	}
}

static const luaL_Reg functions[] = {
	{"newThread", w_newThread},
	{"getThread", w_getThread},
	{"getThreads", w_getThreads},
	{nullptr, nullptr},
};

static const lua_CFunction types[] = {
	luaopen_thread,
	nullptr,
};

} // thread
} // kivo

extern "C" int luaopen_kivo_thread(lua_State *L)
{
	using namespace kivo;
	luax_openmodule(L, thread::instance, {nullptr, "thread", MODULE_T, thread::functions, thread::types});
	// A worker's state gets its own thread as kivo._curthread once the module
	// is open; every other state gets "main".
	if (thread::Thread::current() == nullptr)
	{
		luax_insistglobal(L, "kivo");
		luax_pushretained(L, "Thread", THREAD_THREAD_T, thread::instance->getMainThread());
		lua_setfield(L, -2, "_curthread");
		lua_pop(L, 1);
	}
	return 0;
}
