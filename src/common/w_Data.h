/*
 * Declares the argument check for Data and the Lua functions built on it.
 */
#ifndef KIVO_COMMON_W_DATA_H
#define KIVO_COMMON_W_DATA_H

#include "common/Data.h"
#include "common/binding.h"

namespace kivo
{

Data *luax_checkdata(lua_State *L, int idx);
int w_Data_getPointer(lua_State *L);
int w_Data_getSize(lua_State *L);

} // kivo

#endif // KIVO_COMMON_W_DATA_H
