/*
 * Exposes the one shared audio instance to Lua as a set of C functions. Each wrapper reads its
 * arguments from the Lua stack, forwards them to the instance and returns the number of results it
 * left there. Opening the module comes first: the instance is null at start, and the wrappers use
 * it without a test.
 */
#include "common/binding.h"
#include "modules/audio/null/Audio.h"
#include "modules/audio/sdl/Audio.h"
#include "modules/audio/w_Source.h"

namespace kivo
{
namespace embedded
{
extern const EmbeddedText audio_lua;
} // embedded

namespace audio
{

// The one audio module of the process, shared by every Lua state.
static Audio *instance = nullptr;

static int w_getNumSources(lua_State *L)
{
	lua_pushinteger(L, instance->getNumSources());
	return 1;
}

// Picks the overload by the type of argument 1, trying SoundData before Decoder. An argument of
// neither type leaves source null and ends in the error below.
static int w_newSource1(lua_State *L)
{
	Source *source = nullptr;
	if (luax_istype(L, 1, SOUND_SOUND_DATA_T))
	{
		sound::SoundData *data = luax_totype<sound::SoundData>(L, 1, "SoundData", SOUND_SOUND_DATA_T);
		source = luax_pushnew(L, "Source", AUDIO_SOURCE_T, [&]() { return instance->newSource(data); });
	}
	else if (luax_istype(L, 1, SOUND_DECODER_T))
	{
		sound::Decoder *decoder = luax_totype<sound::Decoder>(L, 1, "Decoder", SOUND_DECODER_T);
		source = luax_pushnew(L, "Source", AUDIO_SOURCE_T, [&]() { return instance->newSource(decoder); });
	}
	if (source == nullptr)
		return luax_error(L, "No matching overload");
	return 1;
}

static int w_play(lua_State *L)
{
	Source *source = luax_checksource(L, 1);
	bool playing = false;
	// The answer leaves the lambda through playing, captured by reference, because the lambda
	// itself returns nothing.
	luax_catchexcept(L, [&]() { playing = instance->play(source); });
	luax_pushboolean(L, playing);
	return 1;
}

// stop, pause, resume and rewind: with any argument the source's own
// operation, with none the module's, on every source.
typedef void (Audio::*SourceAction)(Source *);
typedef void (Audio::*Action)();

static int act(lua_State *L, SourceAction withSource, Action withoutSource)
{
	// The choice goes by argument count, not by value: stop(nil) counts as one argument, so it
	// reaches luax_checksource and does not stop everything.
	if (lua_gettop(L) > 0)
	{
		Source *source = luax_checksource(L, 1);
		luax_catchexcept(L, [&]() { (instance->*withSource)(source); });
	}
	else
		luax_catchexcept(L, [&]() { (instance->*withoutSource)(); });
	return 0;
}

static int w_stop(lua_State *L)
{
	// The same name twice selects two overloads: act's parameter types pick the one taking a
	// Source first and the one taking nothing second.
	return act(L, &Audio::stop, &Audio::stop);
}

static int w_pause(lua_State *L)
{
	return act(L, &Audio::pause, &Audio::pause);
}

static int w_resume(lua_State *L)
{
	return act(L, &Audio::resume, &Audio::resume);
}

static int w_rewind(lua_State *L)
{
	return act(L, &Audio::rewind, &Audio::rewind);
}

static int w_setVolume(lua_State *L)
{
	instance->setVolume((float) luaL_checknumber(L, 1));
	return 0;
}

static int w_getVolume(lua_State *L)
{
	lua_pushnumber(L, instance->getVolume());
	return 1;
}

static int w_setPosition(lua_State *L)
{
	float v[3];
	luax_checkfloats(L, 1, v, 3);
	instance->setPosition(v);
	return 0;
}

static int w_getPosition(lua_State *L)
{
	float v[3];
	instance->getPosition(v);
	return luax_pushfloats(L, v, 3);
}

static int w_setOrientation(lua_State *L)
{
	float v[6];
	// Array length and count must agree, since the callee gets only a pointer.
	luax_checkfloats(L, 1, v, 6);
	instance->setOrientation(v);
	return 0;
}

static int w_getOrientation(lua_State *L)
{
	float v[6];
	instance->getOrientation(v);
	// The return value of luax_pushfloats serves as the number of results for Lua.
	return luax_pushfloats(L, v, 6);
}

static int w_setVelocity(lua_State *L)
{
	float v[3];
	luax_checkfloats(L, 1, v, 3);
	instance->setVelocity(v);
	return 0;
}

static int w_getVelocity(lua_State *L)
{
	float v[3];
	instance->getVelocity(v);
	return luax_pushfloats(L, v, 3);
}

static const luaL_Reg functions[] = {
	{"getNumSources", w_getNumSources},
	{"newSource1", w_newSource1},
	{"play", w_play},
	{"stop", w_stop},
	{"pause", w_pause},
	{"resume", w_resume},
	{"rewind", w_rewind},
	{"setVolume", w_setVolume},
	{"getVolume", w_getVolume},
	{"setPosition", w_setPosition},
	{"getPosition", w_getPosition},
	{"setOrientation", w_setOrientation},
	{"getOrientation", w_getOrientation},
	{"setVelocity", w_setVelocity},
	{"getVelocity", w_getVelocity},
	{nullptr, nullptr},
};

static const lua_CFunction types[] = {
	luaopen_source,
	nullptr,
};

// The SDL_mixer backend, else (the device cannot open) the silent one.
static const Backend<Audio> backends[] = {
	luax_backend<Audio, sdl::Audio>,
	luax_backend<Audio, null::Audio>,
	nullptr,
};

static const EmbeddedScript script = {"audio.lua", &embedded::audio_lua};

} // audio
} // kivo

// The name follows Lua's rule for require("kivo.audio"), where the dot becomes an underscore;
// extern "C" keeps it unmangled, so it can be found under that name.
extern "C" int luaopen_kivo_audio(lua_State *L)
{
	using namespace kivo;
	WrappedModule w = {nullptr, "audio", MODULE_T, audio::functions, audio::types};
	return luax_openmodule(L, audio::instance, w, audio::backends, &audio::script);
}
