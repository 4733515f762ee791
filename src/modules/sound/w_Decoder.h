/*
 * Declares the check that turns a Lua argument into a Decoder, and the type's registration.
 */
#ifndef KIVO_SOUND_W_DECODER_H
#define KIVO_SOUND_W_DECODER_H

#include "common/binding.h"
#include "modules/sound/Decoder.h"

namespace kivo
{
namespace sound
{

Decoder *luax_checkdecoder(lua_State *L, int idx);
int luaopen_decoder(lua_State *L);

} // sound
} // kivo

#endif // KIVO_SOUND_W_DECODER_H
