#include "modules/sound/w_Decoder.h"

namespace kivo
{
namespace sound
{

Decoder *luax_checkdecoder(lua_State *L, int idx)
{
	return luax_checktype<Decoder>(L, idx, "Decoder", SOUND_DECODER_T);
}

// One integer property of the decoder.
template <int (Decoder::*get)() const>
static int w_Decoder_get(lua_State *L)
{
	Decoder *t = luax_checkdecoder(L, 1);
	lua_pushinteger(L, (t->*get)());
	return 1;
}

static const luaL_Reg functions[] = {
	{"getChannels", w_Decoder_get<&Decoder::getChannels>},
	{"getBits", w_Decoder_get<&Decoder::getBits>},
	{"getSampleRate", w_Decoder_get<&Decoder::getSampleRate>},
	{nullptr, nullptr},
};

int luaopen_decoder(lua_State *L)
{
	return luax_register_type(L, "Decoder", functions);
}

} // sound
} // kivo
