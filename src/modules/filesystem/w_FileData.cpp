/*
 * Gives Lua scripts the FileData type. Each getter checks its first argument before using the
 * object, and luaopen_filedata registers the method table, which takes getPointer and getSize from
 * the general Data wrappers.
 */
#include "modules/filesystem/w_FileData.h"

#include "common/w_Data.h"

namespace kivo
{
namespace filesystem
{

FileData *luax_checkfiledata(lua_State *L, int idx)
{
	return luax_checktype<FileData>(L, idx, "FileData", FILESYSTEM_FILE_DATA_T);
}

static int w_FileData_getFilename(lua_State *L)
{
	FileData *data = luax_checkfiledata(L, 1);
	// Lua copies the text, so the string stays valid after the FileData is freed.
	lua_pushstring(L, data->getFilename().c_str());
	return 1;
}

static int w_FileData_getExtension(lua_State *L)
{
	FileData *data = luax_checkfiledata(L, 1);
	lua_pushstring(L, data->getExtension().c_str());
	return 1;
}

static const luaL_Reg functions[] = {
	{"getPointer", w_Data_getPointer},
	{"getSize", w_Data_getSize},
	{"getFilename", w_FileData_getFilename},
	{"getExtension", w_FileData_getExtension},
	{nullptr, nullptr},
};

int luaopen_filedata(lua_State *L)
{
	return luax_register_type(L, "FileData", functions);
}

} // filesystem
} // kivo
