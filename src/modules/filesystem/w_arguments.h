#ifndef KIVO_FILESYSTEM_W_ARGUMENTS_H
#define KIVO_FILESYSTEM_W_ARGUMENTS_H

#include "common/binding.h"

#include <cstddef>

namespace kivo
{
namespace filesystem
{

// Argument checks shared by the wrappers of the filesystem module, File and
// FileData.

// Whether the value at idx is a string (or a number, converted in place as
// lua_tostring does) without a zero byte. Names and paths go on to C
// functions that stop at the first zero byte, so a string holding one would
// silently name something else; such a string is refused, never cut.
bool luax_iswholename(lua_State *L, int idx);

// Argument idx as a name or path. A value that is no string raises
// typeMessage (Lua's standard "string expected" argument error when null);
// a string holding a zero byte raises
// "bad argument #idx to 'f' (name holds a zero byte)".
const char *luax_checkname(lua_State *L, int idx, const char *typeMessage = nullptr);

// The bytes to write from argument idx: a string (or a number) or the block
// of a Data object. False when the value is neither.
bool luax_tobytes(lua_State *L, int idx, const void *&bytes, size_t &length);

} // filesystem
} // kivo

#endif // KIVO_FILESYSTEM_W_ARGUMENTS_H
