#include "modules/sound/w_SoundData.h"

#include "common/w_Data.h"

namespace kivo
{
namespace sound
{

SoundData *luax_checksounddata(lua_State *L, int idx)
{
	return luax_checktype<SoundData>(L, idx, "SoundData", SOUND_SOUND_DATA_T);
}

// One integer property of the sound data.
template <int (SoundData::*get)() const>
static int w_SoundData_get(lua_State *L)
{
	SoundData *t = luax_checksounddata(L, 1);
	lua_pushinteger(L, (t->*get)());
	return 1;
}

// A sample index is any value: a non-number counts as 0, and beyond int's
// range every index is out of range anyway.
static int w_SoundData_getSample(lua_State *L)
{
	SoundData *t = luax_checksounddata(L, 1);
	lua_pushnumber(L, t->getSample(luax_toclampedint(L, 2)));
	return 1;
}

// Sample values beyond +-2 store the same as +-2 (the extremes); a
// non-number counts as 0.
static int w_SoundData_setSample(lua_State *L)
{
	SoundData *t = luax_checksounddata(L, 1);
	const int i = luax_toclampedint(L, 2);
	t->setSample(i, luax_toclampedfloat(L, 3, 2));
	return 0;
}

static const luaL_Reg functions[] = {
	{"getPointer", w_Data_getPointer},
	{"getSize", w_Data_getSize},
	{"getChannels", w_SoundData_get<&SoundData::getChannels>},
	{"getBits", w_SoundData_get<&SoundData::getBits>},
	{"getSampleRate", w_SoundData_get<&SoundData::getSampleRate>},
	{"getSample", w_SoundData_getSample},
	{"setSample", w_SoundData_setSample},
	{nullptr, nullptr},
};

int luaopen_sounddata(lua_State *L)
{
	return luax_register_type(L, "SoundData", functions);
}

} // sound
} // kivo
