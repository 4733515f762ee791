#ifndef KIVO_PHYSICS_W_PHYSICS_H
#define KIVO_PHYSICS_W_PHYSICS_H

#include "common/runtime.h"

namespace kivo
{
namespace physics
{

// The largest magnitude a physics argument may have. Beyond it the
// library's products of lengths, masses and speeds leave float's range,
// and the NaN that follows trips its assertions.
const lua_Number MAX_ARGUMENT = 1e10;

// Argument idx as a float: a number within +-MAX_ARGUMENT, else
// "bad argument #idx to 'f' (number out of range)".
float luax_checkfloat(lua_State *L, int idx);
float luax_optfloat(lua_State *L, int idx, float def);
// The same, and not negative: "bad argument #idx to 'f' (number must not be
// negative)".
float luax_checkunsignedfloat(lua_State *L, int idx);

// The method destroy of every physics handle (argument 1): gives up the
// reference the handle holds, once; later uses raise the released error and
// a second destroy does nothing.
int luax_destroyhandle(lua_State *L, const char *name, TypeFlags flags);

} // physics
} // kivo

#endif // KIVO_PHYSICS_W_PHYSICS_H
