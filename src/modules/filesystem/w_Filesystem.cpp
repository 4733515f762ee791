#include "modules/filesystem/SaveDirectory.h"
#include "modules/filesystem/physfs/Filesystem.h"
#include "modules/filesystem/w_File.h"
#include "modules/filesystem/w_FileData.h"
#include "modules/filesystem/w_arguments.h"

#include "common/StrongRef.h"
#include "common/binding.h"

#include <cstring>
#include <string>
#include <vector>

namespace kivo
{
namespace filesystem
{

using physfs::Filesystem;

static Filesystem *instance = nullptr;

// How far kivo.filesystem.lines reads ahead while looking for a line end.
static const int LINES_CHUNK = 8;

static int w_init(lua_State *L)
{
	const char *path = luax_checkname(L, 1);
	luax_catchexcept(L, [&]() { instance->init(path); });
	return 0;
}

// Runs a set-up call that takes the name in argument 1 and reports failure
// softly; a name holding a zero byte fails the same way. Raises message on
// failure.
static int setUp(lua_State *L, bool (Filesystem::*call)(const char *), const char *message)
{
	const char *name = luaL_checkstring(L, 1);
	bool done = false;
	if (luax_iswholename(L, 1))
		luax_catchexcept(L, [&]() { done = (instance->*call)(name); });
	if (!done)
		return luaL_error(L, "%s", message);
	return 0;
}

static int w_setIdentity(lua_State *L)
{
	return setUp(L, &Filesystem::setIdentity, "Could not set write directory.");
}

static int w_setSource(lua_State *L)
{
	return setUp(L, &Filesystem::setSource, "Could not set source.");
}

static int w_newFile(lua_State *L)
{
	const char *name = luax_checkname(L, 1);
	luax_pushnew(L, "File", FILESYSTEM_FILE_T, [&]() { return instance->newFile(name); });
	return 1;
}

// Pushes the directory a query answers; the query may build (and cache) it.
// The answer is copied into a block Lua owns, so pushing it (which may raise
// Lua's memory error) skips no C++ destructor; another state may lengthen
// it meanwhile (a new identity), and then it is asked again.
static int pushDirectory(lua_State *L, std::string (Filesystem::*query)())
{
	size_t capacity = 256;
	for (;;)
	{
		char *buffer = (char *) lua_newuserdata(L, capacity);
		size_t length = 0;
		luax_catchexcept(L, [&]() {
			const std::string directory = (instance->*query)();
			length = directory.size();
			if (length <= capacity)
				memcpy(buffer, directory.data(), length);
		});
		if (length <= capacity)
		{
			lua_pushlstring(L, buffer, length);
			return 1;
		}
		lua_pop(L, 1);
		capacity = length;
	}
}

static int w_getWorkingDirectory(lua_State *L)
{
	return pushDirectory(L, &Filesystem::getWorkingDirectory);
}

static int w_getUserDirectory(lua_State *L)
{
	return pushDirectory(L, &Filesystem::getUserDirectory);
}

static int w_getAppdataDirectory(lua_State *L)
{
	return pushDirectory(L, &Filesystem::getAppdataDirectory);
}

static int w_getSaveDirectory(lua_State *L)
{
	return pushDirectory(L, &Filesystem::getSaveDirectory);
}

// Answers a yes-or-no question about the path in argument 1. A write-side
// question may set up the save directory first.
static int pushPathQuery(lua_State *L, bool (Filesystem::*query)(const char *))
{
	const char *path = luax_checkname(L, 1);
	bool answer = false;
	luax_catchexcept(L, [&]() { answer = (instance->*query)(path); });
	luax_pushboolean(L, answer);
	return 1;
}

static int w_exists(lua_State *L)
{
	return pushPathQuery(L, &Filesystem::exists);
}

static int w_isDirectory(lua_State *L)
{
	return pushPathQuery(L, &Filesystem::isDirectory);
}

static int w_isFile(lua_State *L)
{
	return pushPathQuery(L, &Filesystem::isFile);
}

static int w_mkdir(lua_State *L)
{
	return pushPathQuery(L, &Filesystem::mkdir);
}

static int w_remove(lua_State *L)
{
	return pushPathQuery(L, &Filesystem::remove);
}

static int w_read(lua_State *L)
{
	const char *name = luax_checkname(L, 1, "Expected filename.");
	int count = luax_optint(L, 2, -1);
	return luax_pushread(L, [&]() { return instance->read(name, count); });
}

// The outcome of kivo.filesystem.write, turned into its message afterwards.
enum WriteResult
{
	WRITE_OK,
	WRITE_NOT_OPENED,
	WRITE_SHORT,
};

// Opening for writing or appending sets up the save directory, or throws.
static WriteResult writeFile(const char *name, const void *bytes, int count, int mode)
{
	StrongRef<File> file(instance->newFile(name));
	if (mode < File::CLOSED || mode >= File::MODE_MAX_ENUM)
		return WRITE_NOT_OPENED;
	if (!file->open((File::Mode) mode))
		return WRITE_NOT_OPENED;
	bool written = file->write(bytes, count);
	file->close();
	return written ? WRITE_OK : WRITE_SHORT;
}

static int w_write(lua_State *L)
{
	if (lua_isnoneornil(L, 2))
		return luaL_error(L, "Second argument needed.");
	const char *name = luax_checkname(L, 1, "Expected filename.");

	// The data is checked before the file is opened, so a bad argument never
	// truncates an existing file.
	const void *bytes = nullptr;
	size_t length = 0;
	if (!luax_tobytes(L, 2, bytes, length))
		return luaL_error(L, "Expected string or data for argument #2.");
	int count = 0;
	if (!luax_optcount(L, 3, length, count))
		return luaL_error(L, "Data could not be written.");
	int mode = luax_optint(L, 4, File::WRITE);

	WriteResult result = WRITE_OK;
	luax_catchexcept(L, [&]() { result = writeFile(name, bytes, count, mode); });
	switch (result)
	{
	case WRITE_NOT_OPENED:
		return luaL_error(L, "Could not open file.");
	case WRITE_SHORT:
		return luaL_error(L, "Data could not be written.");
	case WRITE_OK:
		break;
	}
	lua_pushboolean(L, 1);
	return 1;
}

// Run under lua_cpcall: makes the table of the names (argument 1 points to
// them) and leaves it in the registry under the key namesKey, so that Lua
// running out of memory part way is an error returned to the caller, which
// can then free the names before raising it.
static const char namesKey = 0;

static int pushNames(lua_State *L)
{
	const std::vector<std::string> *names = (const std::vector<std::string> *) lua_touserdata(L, 1);
	lua_pushlightuserdata(L, (void *) &namesKey);
	lua_createtable(L, (int) names->size(), 0);
	for (size_t i = 0; i < names->size(); i++)
	{
		lua_pushlstring(L, (*names)[i].data(), (*names)[i].size());
		lua_rawseti(L, -2, (int) i + 1);
	}
	lua_rawset(L, LUA_REGISTRYINDEX);
	return 0;
}

static int w_enumerate(lua_State *L)
{
	if (lua_gettop(L) != 1)
		return luaL_error(L, "Function requires a single parameter.");
	if (lua_type(L, 1) != LUA_TSTRING)
		return luaL_error(L, "Function requires parameter of type string.");
	const char *path = luax_checkname(L, 1);

	// The names live only in this block: every error is raised after it.
	char message[Exception::BUFFER_SIZE];
	int status = 0;
	bool listed = false;
	{
		std::vector<std::string> names;
		listed = luax_try([&]() { names = instance->enumerate(path); }, message);
		if (listed)
			status = lua_cpcall(L, pushNames, &names);
	}
	if (!listed)
		return luax_error(L, message);
	if (status != 0)
		return lua_error(L);

	// Taking the table back out of the registry allocates nothing.
	lua_pushlightuserdata(L, (void *) &namesKey);
	lua_rawget(L, LUA_REGISTRYINDEX);
	lua_pushlightuserdata(L, (void *) &namesKey);
	lua_pushnil(L);
	lua_rawset(L, LUA_REGISTRYINDEX);
	return 1;
}

static int w_lines(lua_State *L)
{
	const char *name = luax_checkname(L, 1, "Expected filename.");

	// The userdata owns the file, so an error or a loop left early still
	// frees it.
	File *file = luax_pushnew(L, "File", FILESYSTEM_FILE_T, [&]() { return instance->newFile(name); });

	bool opened = false;
	luax_catchexcept(L, [&]() { opened = file->open(File::READ); });
	if (!opened)
		return luaL_error(L, "Could not open file %s.", name);
	if (!file->seek(0))
		return luaL_error(L, "File does not appear to be open.");
	luax_pushlineiterator(L, -1, true, LINES_CHUNK);
	return 1;
}

// Compiles a game file, with its name as the chunk name, and pushes the chunk.
static int loadChunk(lua_State *L, const char *name)
{
	FileData *data = nullptr;
	luax_catchexcept(L, [&]() { data = instance->read(name); });

	int status = luaL_loadbuffer(L, (const char *) data->getData(), data->getSize(), name);
	data->release();
	switch (status)
	{
	case LUA_ERRSYNTAX:
		return luaL_error(L, "Syntax error: %s", lua_tostring(L, -1));
	case LUA_ERRMEM:
		return luaL_error(L, "Memory allocation error: %s", lua_tostring(L, -1));
	}
	return 1;
}

static int w_load(lua_State *L)
{
	luax_assert_argc(L, 1, 1);
	const char *name = luax_checkname(L, 1, "The argument must be a string.");
	if (!instance->exists(name))
		return luaL_error(L, "File %s does not exist.", name);
	return loadChunk(L, name);
}

static int w_newFileData(lua_State *L)
{
	if (!lua_isstring(L, 1) || !lua_isstring(L, 2))
		return luaL_error(L, "String expected.");
	size_t length = 0;
	const char *contents = lua_tolstring(L, 1, &length);
	const char *filename = luax_checkname(L, 2);

	FileData::Decoder decoder = FileData::FILE;
	if (lua_isstring(L, 3))
	{
		const char *decoderName = luax_checkname(L, 3);
		if (!FileData::getConstant(decoderName, decoder))
			return luaL_error(L, "Unrecognized FileData decoder: %s", decoderName);
	}

	luax_pushnew(L, "FileData", FILESYSTEM_FILE_DATA_T, [&]() {
		if (decoder == FileData::BASE64)
			return instance->newFileData(contents, filename);
		return instance->newFileData(contents, (int) length, filename);
	});
	return 1;
}

// The require searcher for Lua files of the game: a.b is a/b.lua, or
// a/b/init.lua when a/b is a folder.
static int searchGameFile(lua_State *L)
{
	size_t length = 0;
	luax_checkname(L, 1);
	const char *name = lua_tolstring(L, 1, &length);

	bool hasExtension = length > 4 && strcmp(name + length - 4, ".lua") == 0;
	lua_pushlstring(L, name, hasExtension ? length - 4 : length);
	const char *stem = luaL_gsub(L, lua_tostring(L, -1), ".", "/");
	const char *candidate = lua_pushfstring(L, "%s.lua", stem);
	if (instance->exists(candidate))
		return loadChunk(L, candidate);

	candidate = luaL_gsub(L, name, ".", "/");
	if (instance->isDirectory(candidate))
	{
		candidate = lua_pushfstring(L, "%s/init.lua", candidate);
		if (instance->exists(candidate))
			return loadChunk(L, candidate);
	}

	lua_pushfstring(L, "\n\tno file \"%s\" in KIVO game directories.", candidate);
	return 1;
}

static const luaL_Reg functions[] = {
	{"init", w_init},
	{"setIdentity", w_setIdentity},
	{"setSource", w_setSource},
	{"newFile", w_newFile},
	{"getWorkingDirectory", w_getWorkingDirectory},
	{"getUserDirectory", w_getUserDirectory},
	{"getAppdataDirectory", w_getAppdataDirectory},
	{"getSaveDirectory", w_getSaveDirectory},
	{"exists", w_exists},
	{"isDirectory", w_isDirectory},
	{"isFile", w_isFile},
	{"mkdir", w_mkdir},
	{"remove", w_remove},
	{"read", w_read},
	{"write", w_write},
	{"enumerate", w_enumerate},
	{"lines", w_lines},
	{"load", w_load},
	{"newFileData", w_newFileData},
	{nullptr, nullptr},
};

static const lua_CFunction moduleTypes[] = {
	luaopen_file,
	luaopen_filedata,
	nullptr,
};

std::string makeSaveDirectory()
{
	if (instance == nullptr || !instance->ensureWriteDirectory())
		return "";
	return instance->getSaveDirectory();
}

} // filesystem
} // kivo

extern "C" int luaopen_kivo_filesystem(lua_State *L)
{
	using namespace kivo;
	using namespace kivo::filesystem;

	WrappedModule w = {nullptr, "filesystem", MODULE_FILESYSTEM_T, functions, moduleTypes};
	luax_openmodule(L, instance, w);
	luax_register_searcher(L, searchGameFile);
	return 0;
}
