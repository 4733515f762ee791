/*
 * Declares the check that turns a Lua argument into a SoundData, and the type's registration.
 */
#ifndef KIVO_SOUND_W_SOUND_DATA_H
#define KIVO_SOUND_W_SOUND_DATA_H

#include "common/binding.h"
#include "modules/sound/SoundData.h"

namespace kivo
{
namespace sound
{

SoundData *luax_checksounddata(lua_State *L, int idx);
int luaopen_sounddata(lua_State *L);

} // sound
} // kivo

#endif // KIVO_SOUND_W_SOUND_DATA_H
