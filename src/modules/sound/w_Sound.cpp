/*
 * Opens the sound module for Lua, with functions that make decoders and sample buffers. A file
 * goes through pushDecoder to become a Decoder; newSoundData makes a buffer from numbers or from a
 * decoder, creating that decoder first when it is given a file. Both use the shared instance,
 * which luaopen_kivo_sound passes to luax_openmodule.
 */
#include "modules/filesystem/w_File.h"
#include "modules/sound/lullaby/Decoder.h"
#include "modules/sound/lullaby/Sound.h"
#include "modules/sound/w_Decoder.h"
#include "modules/sound/w_SoundData.h"

#include <cstdio>

namespace kivo
{
namespace sound
{

// The one sound module of the process, shared by every Lua state.
static lullaby::Sound *instance = nullptr;

static const int DEFAULT_BUFFER_SIZE = 2048;
static const int DEFAULT_SAMPLE_RATE = 44100;

// The arguments of newDecoder, a file (or its name, replaced by a File)
// and the optional buffer size and sample rate: pushes a new "Decoder".
static Decoder *pushDecoder(lua_State *L)
{
	if (lua_isstring(L, 1))
		luax_convobj(L, 1, "filesystem", "newFile");
	filesystem::File *file = filesystem::luax_checkfile(L, 1);
	const int bufferSize = luax_optintwithin(
		L, 2, DEFAULT_BUFFER_SIZE, lullaby::Decoder::MIN_BUFFER_SIZE, lullaby::Decoder::MAX_BUFFER_SIZE, "buffer size");
	const int sampleRate = luax_optintwithin(
		L, 3, DEFAULT_SAMPLE_RATE, Decoder::MIN_SAMPLE_RATE, Decoder::MAX_SAMPLE_RATE, "sample rate");
	// A plain array, because luaL_error leaves by longjmp and would skip the destructor of a
	// std::string held here.
	char extension[Exception::BUFFER_SIZE] = "";
	Decoder *decoder = luax_pushnew(L, "Decoder", SOUND_DECODER_T, [&]() {
		Decoder *made = instance->newDecoder(file, bufferSize, sampleRate);
		if (made == nullptr)
			snprintf(extension, sizeof(extension), "%s", file->getExtension().c_str());
		return made;
	});
	if (decoder == nullptr)
		luaL_error(L, "Extension \"%s\" not supported.", extension);
	return decoder;
}

static int w_newDecoder(lua_State *L)
{
	pushDecoder(L);
	return 1;
}

static int w_newSoundData(lua_State *L)
{
	// lua_isnumber also accepts numeric strings, so "123" means 123 samples here, while newDecoder
	// takes it as a file name.
	if (lua_isnumber(L, 1))
	{
		const int samples = luax_checkint(L, 1);
		const int sampleRate = luax_optint(L, 2, DEFAULT_SAMPLE_RATE);
		const int bits = luax_optint(L, 3, 16);
		const int channels = luax_optint(L, 4, 2);
		luax_pushnew(L, "SoundData", SOUND_SOUND_DATA_T,
			[&]() { return instance->newSoundData(samples, sampleRate, bits, channels); });
		return 1;
	}
	if (!luax_istype(L, 1, SOUND_DECODER_T))
	{
		pushDecoder(L);
		// The new decoder takes the place of argument 1, where the check below finds it and the
		// stack keeps it from being collected while it is read.
		lua_replace(L, 1);
	}
	Decoder *decoder = luax_checkdecoder(L, 1);
	luax_pushnew(L, "SoundData", SOUND_SOUND_DATA_T, [&]() { return instance->newSoundData(decoder); });
	return 1;
}

static const luaL_Reg functions[] = {
	{"newDecoder", w_newDecoder},
	{"newSoundData", w_newSoundData},
	{nullptr, nullptr},
};

static const lua_CFunction types[] = {
	luaopen_sounddata,
	luaopen_decoder,
	nullptr,
};

} // sound
} // kivo

extern "C" int luaopen_kivo_sound(lua_State *L)
{
	using namespace kivo;
	WrappedModule w;
	w.module = nullptr;
	w.name = "sound";
	w.flags = MODULE_SOUND_T;
	w.functions = sound::functions;
	w.types = sound::types;
	return luax_openmodule(L, sound::instance, w);
}
