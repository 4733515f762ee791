/*
 * Gives Lua the methods of a Source object. Each wrapper first turns stack slot 1, the object
 * itself, into a Source pointer, so real arguments start at slot 2. Methods of the same shape
 * share a helper that does the stack handling and takes a member function pointer. Calls that may
 * decode go through luax_catchexcept, while plain getters and setters call the source directly.
 */
#include "modules/audio/w_Source.h"

namespace kivo
{
namespace audio
{

// The name "Source" is also the one luaopen_source registers and w_newSource1 pushes, so all three
// have to change together.
Source *luax_checksource(lua_State *L, int idx)
{
	return luax_checktype<Source>(L, idx, "Source", AUDIO_SOURCE_T);
}

// The methods that take nothing and answer nothing. A stream that rewinds
// decodes, which may throw.
typedef void (Source::*Action)();

static int act(lua_State *L, Action action)
{
	Source *t = luax_checksource(L, 1);
	// Only the call itself sits inside the lambda; the argument check has already run by then.
	luax_catchexcept(L, [&]() { (t->*action)(); });
	return 0;
}

// Whether it sounds; a stream that starts decodes, which may throw.
static int w_Source_play(lua_State *L)
{
	Source *t = luax_checksource(L, 1);
	bool playing = false;
	luax_catchexcept(L, [&]() { playing = t->play(); });
	luax_pushboolean(L, playing);
	return 1;
}

static int w_Source_stop(lua_State *L)
{
	return act(L, &Source::stop);
}

static int w_Source_pause(lua_State *L)
{
	return act(L, &Source::pause);
}

static int w_Source_resume(lua_State *L)
{
	return act(L, &Source::resume);
}

static int w_Source_rewind(lua_State *L)
{
	return act(L, &Source::rewind);
}

// A stream that cannot seek throws.
static int w_Source_seek(lua_State *L)
{
	Source *t = luax_checksource(L, 1);
	// A NaN compares false with any bound, so a range test further down could not catch it; hence
	// this reader and not luaL_checknumber.
	const double seconds = luax_checknotnan(L, 2);
	luax_catchexcept(L, [&]() { t->seek(seconds); });
	return 0;
}

static int w_Source_tell(lua_State *L)
{
	lua_pushnumber(L, luax_checksource(L, 1)->tell());
	return 1;
}

static int w_Source_getDuration(lua_State *L)
{
	lua_pushnumber(L, luax_checksource(L, 1)->getDuration());
	return 1;
}

static int w_Source_setPitch(lua_State *L)
{
	Source *t = luax_checksource(L, 1);
	// Lua's double is narrowed to float here: a pitch of 0.1 reaches the source as about
	// 0.100000001, so scripts should not compare for equality.
	t->setPitch((float) luaL_checknumber(L, 2));
	return 0;
}

static int w_Source_getPitch(lua_State *L)
{
	lua_pushnumber(L, luax_checksource(L, 1)->getPitch());
	return 1;
}

static int w_Source_setVolume(lua_State *L)
{
	Source *t = luax_checksource(L, 1);
	t->setVolume((float) luaL_checknumber(L, 2));
	return 0;
}

static int w_Source_getVolume(lua_State *L)
{
	lua_pushnumber(L, luax_checksource(L, 1)->getVolume());
	return 1;
}

// The three-float properties: a setter and a getter for each.
typedef void (Source::*VectorSetter)(float *);
// The const is part of the type: a getter that is not const would not convert to this pointer, and
// the table of wrappers would not compile.
typedef void (Source::*VectorGetter)(float *) const;

static int setVector(lua_State *L, VectorSetter set)
{
	Source *t = luax_checksource(L, 1);
	float v[3];
	// Reading starts at 2 because slot 1 is the source: source:setPosition(1, 2, 3) has its
	// numbers in slots 2 to 4.
	luax_checkfloats(L, 2, v, 3);
	(t->*set)(v);
	return 0;
}

static int getVector(lua_State *L, VectorGetter get)
{
	Source *t = luax_checksource(L, 1);
	float v[3];
	(t->*get)(v);
	return luax_pushfloats(L, v, 3);
}

static int w_Source_setPosition(lua_State *L)
{
	return setVector(L, &Source::setPosition);
}

static int w_Source_getPosition(lua_State *L)
{
	return getVector(L, &Source::getPosition);
}

static int w_Source_setVelocity(lua_State *L)
{
	return setVector(L, &Source::setVelocity);
}

static int w_Source_getVelocity(lua_State *L)
{
	return getVector(L, &Source::getVelocity);
}

static int w_Source_setDirection(lua_State *L)
{
	return setVector(L, &Source::setDirection);
}

static int w_Source_getDirection(lua_State *L)
{
	return getVector(L, &Source::getDirection);
}

static int w_Source_setLooping(lua_State *L)
{
	Source *t = luax_checksource(L, 1);
	t->setLooping(luax_toboolean(L, 2));
	return 0;
}

static int w_Source_isLooping(lua_State *L)
{
	luax_pushboolean(L, luax_checksource(L, 1)->isLooping());
	return 1;
}

static int w_Source_isStopped(lua_State *L)
{
	luax_pushboolean(L, luax_checksource(L, 1)->isStopped());
	return 1;
}

static int w_Source_isPaused(lua_State *L)
{
	luax_pushboolean(L, luax_checksource(L, 1)->isPaused());
	return 1;
}

static int w_Source_isStatic(lua_State *L)
{
	luax_pushboolean(L, luax_checksource(L, 1)->isStatic());
	return 1;
}

// Scripts call these names with a colon, as in source:seek(2), which is what puts the object in
// slot 1. The null pair marks the end of the list and must stay last.
static const luaL_Reg functions[] = {
	{"play", w_Source_play},
	{"stop", w_Source_stop},
	{"pause", w_Source_pause},
	{"resume", w_Source_resume},
	{"rewind", w_Source_rewind},
	{"seek", w_Source_seek},
	{"tell", w_Source_tell},
	{"getDuration", w_Source_getDuration},
	{"setPitch", w_Source_setPitch},
	{"getPitch", w_Source_getPitch},
	{"setVolume", w_Source_setVolume},
	{"getVolume", w_Source_getVolume},
	{"setPosition", w_Source_setPosition},
	{"getPosition", w_Source_getPosition},
	{"setVelocity", w_Source_setVelocity},
	{"getVelocity", w_Source_getVelocity},
	{"setDirection", w_Source_setDirection},
	{"getDirection", w_Source_getDirection},
	{"setLooping", w_Source_setLooping},
	{"isLooping", w_Source_isLooping},
	{"isStopped", w_Source_isStopped},
	{"isPaused", w_Source_isPaused},
	{"isStatic", w_Source_isStatic},
	{nullptr, nullptr},
};

// Has the signature of a lua_CFunction so that w_Audio.cpp can list it among the types of its
// module.
int luaopen_source(lua_State *L)
{
	return luax_register_type(L, "Source", functions);
}

} // audio
} // kivo
