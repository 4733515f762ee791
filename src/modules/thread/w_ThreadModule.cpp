#include "modules/filesystem/File.h"
#include "modules/filesystem/FileData.h"
#include "modules/thread/sdl/ThreadModule.h"
#include "modules/thread/w_Thread.h"

#include <cstring>
#include <string>

namespace kivo
{
namespace thread
{

using sdl::Thread;

// The one thread module of the process, shared by every Lua state.
static sdl::ThreadModule *instance = nullptr;

// A string that holds a newline or is longer than this, and names no file
// that exists, is code rather than a file name.
static const size_t CODE_STRING_LENGTH = 1024;

// Whether the string at idx names a file that exists, as kivo.filesystem.exists
// answers it; false when the filesystem module is not loaded in this state
// or refuses the name.
static bool isExistingFile(lua_State *L, int idx)
{
	lua_getglobal(L, "kivo");
	if (lua_istable(L, -1))
	{
		lua_getfield(L, -1, "filesystem");
		lua_replace(L, -2);
	}
	if (lua_istable(L, -1))
	{
		lua_getfield(L, -1, "exists");
		lua_replace(L, -2);
	}
	if (!lua_isfunction(L, -1))
	{
		lua_pop(L, 1);
		return false;
	}
	lua_pushvalue(L, idx);
	const bool exists = lua_pcall(L, 1, 1, 0) == 0 && lua_toboolean(L, -1);
	lua_pop(L, 1);
	return exists;
}

static bool isCodeString(lua_State *L, int idx)
{
	if (lua_type(L, idx) != LUA_TSTRING)
		return false;
	size_t length = 0;
	const char *s = lua_tolstring(L, idx, &length);
	if (length <= CODE_STRING_LENGTH && memchr(s, '\n', length) == nullptr)
		return false;
	return !isExistingFile(L, idx);
}

// Pushes a new thread running the length bytes of code, its chunk named as
// chunkname() gives it.
template <typename F>
static int pushThread(lua_State *L, const char *name, const char *code, size_t length, const F &chunkname)
{
	Thread *t = luax_pushnew(
		L, "Thread", THREAD_THREAD_T, [&]() { return instance->newThread(name, code, length, chunkname()); });
	if (t == nullptr)
		return luaL_error(L, "A thread with that name already exists.");
	return 1;
}

// newThread(name, source): source is code (see isCodeString), a file name,
// a File or Data (such as FileData) holding the code. A chunk read from a
// file carries the file's name, so its errors name file and line; code
// given as a string is named as Lua's loadstring names it, other Data after
// the thread.
static int w_newThread(lua_State *L)
{
	const char *name = luaL_checkstring(L, 1);
	if (isCodeString(L, 2))
	{
		size_t length = 0;
		const char *code = lua_tolstring(L, 2, &length);
		return pushThread(L, name, code, length, []() { return std::string(); });
	}
	if (lua_type(L, 2) == LUA_TSTRING)
		luax_convobj(L, 2, "filesystem", "newFile");
	if (luax_istype(L, 2, FILESYSTEM_FILE_T))
	{
		filesystem::File *file = luax_totype<filesystem::File>(L, 2, "File", FILESYSTEM_FILE_T);
		luax_pushnew(L, "FileData", FILESYSTEM_FILE_DATA_T, [&]() { return file->read(-1); });
		lua_replace(L, 2);
	}
	Data *code = luax_checktype<Data>(L, 2, "Data", DATA_T);
	filesystem::FileData *file = nullptr;
	if (luax_istype(L, 2, FILESYSTEM_FILE_DATA_T))
		file = static_cast<filesystem::FileData *>(code);
	return pushThread(L, name, (const char *) code->getData(), (size_t) code->getSize(), [&]() {
		if (file != nullptr && !file->getFilename().empty())
			return "@" + file->getFilename();
		return std::string(name);
	});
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
