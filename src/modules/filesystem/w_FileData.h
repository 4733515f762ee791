#ifndef KIVO_FILESYSTEM_W_FILE_DATA_H
#define KIVO_FILESYSTEM_W_FILE_DATA_H

#include "common/runtime.h"
#include "modules/filesystem/FileData.h"

namespace kivo
{
namespace filesystem
{

FileData *luax_checkfiledata(lua_State *L, int idx);
int luaopen_filedata(lua_State *L);

} // filesystem
} // kivo

#endif // KIVO_FILESYSTEM_W_FILE_DATA_H
