#ifndef KIVO_FILESYSTEM_W_FILE_DATA_H
#define KIVO_FILESYSTEM_W_FILE_DATA_H

#include "common/binding.h"
#include "modules/filesystem/FileData.h"

namespace kivo
{
namespace filesystem
{

FileData *luax_checkfiledata(lua_State *L, int idx);

// Pushes the bytes of the FileData that read() makes as a string, then their
// count. A userdata holds the FileData while the string is made, so neither
// an exception nor Lua running out of memory strands it; it is released as
// soon as the string exists. A null FileData raises "File could not be read.".
template <typename F>
int luax_pushread(lua_State *L, const F &read)
{
	FileData *data = luax_pushnew(L, "FileData", FILESYSTEM_FILE_DATA_T, read);
	if (data == nullptr)
		return luaL_error(L, "File could not be read.");
	lua_pushlstring(L, (const char *) data->getData(), data->getSize());
	lua_pushinteger(L, data->getSize());
	luax_toproxy(L, -3)->object = nullptr;
	luax_releaselocked(data);
	return 2;
}
int luaopen_filedata(lua_State *L);

} // filesystem
} // kivo

#endif // KIVO_FILESYSTEM_W_FILE_DATA_H
