/*
 * Gives Lua the methods of a sound decoder. Each takes the object from argument 1 through
 * luax_checkdecoder and calls its C++ method, and luaopen_decoder registers them all under the
 * type name "Decoder".
 */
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

// NaN is refused here; other times are held within the sound.
static int w_Decoder_seek(lua_State *L)
{
	Decoder *t = luax_checkdecoder(L, 1);
	const double seconds = luax_checknotnan(L, 2);
	// The time is narrowed to float, the type seek takes; a false result becomes a Lua error, so
	// scripts have no return value to check.
	if (!t->seek((float) seconds))
		return luaL_error(L, "Could not seek in the stream.");
	return 0;
}

static int w_Decoder_getDuration(lua_State *L)
{
	lua_pushnumber(L, luax_checkdecoder(L, 1)->getDuration());
	return 1;
}

static const luaL_Reg functions[] = {
	{"getChannels", w_Decoder_get<&Decoder::getChannels>},
	{"getBits", w_Decoder_get<&Decoder::getBits>},
	{"getSampleRate", w_Decoder_get<&Decoder::getSampleRate>},
	{"seek", w_Decoder_seek},
	{"getDuration", w_Decoder_getDuration},
	{nullptr, nullptr},
};

int luaopen_decoder(lua_State *L)
{
	return luax_register_type(L, "Decoder", functions);
}

} // sound
} // kivo
