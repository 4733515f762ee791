#ifndef KIVO_FILESYSTEM_W_FILE_H
#define KIVO_FILESYSTEM_W_FILE_H

#include "common/binding.h"
#include "modules/filesystem/File.h"

namespace kivo
{
namespace filesystem
{

File *luax_checkfile(lua_State *L, int idx);

// Pushes a line iterator over the File userdata at idx. When closeAtEnd is
// true the iterator closes the file after its last line. chunkSize is how far
// it reads ahead while looking for a line end.
void luax_pushlineiterator(lua_State *L, int idx, bool closeAtEnd, int chunkSize);

int luaopen_file(lua_State *L);

} // filesystem
} // kivo

#endif // KIVO_FILESYSTEM_W_FILE_H
