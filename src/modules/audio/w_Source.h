#ifndef KIVO_AUDIO_W_SOURCE_H
#define KIVO_AUDIO_W_SOURCE_H

#include "common/runtime.h"
#include "modules/audio/Source.h"

namespace kivo
{
namespace audio
{

Source *luax_checksource(lua_State *L, int idx);
int luaopen_source(lua_State *L);

// Reads n required numbers from idx on, narrowed to floats.
void luax_checkfloats(lua_State *L, int idx, float *v, int n);
// Pushes n floats as numbers; returns n.
int luax_pushfloats(lua_State *L, const float *v, int n);

} // audio
} // kivo

#endif // KIVO_AUDIO_W_SOURCE_H
