/*
 * Declares how other bindings read a Source argument and how its type gets registered.
 */
#ifndef KIVO_AUDIO_W_SOURCE_H
#define KIVO_AUDIO_W_SOURCE_H

#include "common/binding.h"
#include "modules/audio/Source.h"

namespace kivo
{
namespace audio
{

Source *luax_checksource(lua_State *L, int idx);
int luaopen_source(lua_State *L);

} // audio
} // kivo

#endif // KIVO_AUDIO_W_SOURCE_H
