/*
 * Takes the run's options from the boot script's Lua table, checks them and hands them to the one
 * Session of the process. The options are checked together before the first is applied, so a
 * malformed value leaves the session as it was. Failures go back to the script as values with the
 * reason in words, while arguments of the wrong type raise Lua errors.
 */
#include "modules/event/w_Session.h"

#include "modules/event/Session.h"

#include <limits>

namespace kivo
{
namespace event
{

// A --fixed-dt value: seconds, as a number or a fraction ("1/60").
static bool parseSeconds(const std::string &text, double &seconds)
{
	// For "1/60" the divisor 60 is read first, then 1, giving about 0.0167; without a slash the
	// divisor stays 1 and substr takes the whole text.
	size_t slash = text.find('/');
	double over = 1.0;
	if (slash != std::string::npos && !Recording::parseNumber(text.substr(slash + 1), over))
		return false;
	// Negated so that a NaN divisor fails too, along with zero and negative ones.
	if (!Recording::parseNumber(text.substr(0, slash), seconds) || !(over > 0.0))
		return false;
	seconds /= over;
	// Checked after the division, which can itself overflow to infinity or underflow to 0.
	return seconds > 0.0 && seconds <= std::numeric_limits<double>::max();
}

// A --seed value: a whole number that math.randomseed takes on every build.
static bool parseSeed(const std::string &text, int &seed)
{
	// Ten digits at most keep std::stoll within range, so it cannot throw; signs and spaces are
	// refused as well.
	if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
		return false;
	long long value = std::stoll(text);
	// Ten digits can still exceed an int: 2147483648 gets this far and is refused.
	if (value > std::numeric_limits<int>::max())
		return false;
	seed = (int) value;
	return true;
}

// The string field of t, or null when it is absent.
static const char *optField(lua_State *L, const char *name)
{
	lua_getfield(L, 1, name);
	// A string stays valid after the pop because the table still holds it.
	const char *value = lua_isnil(L, -1) ? nullptr : luaL_checkstring(L, -1);
	lua_pop(L, 1);
	return value;
}

static int refuse(lua_State *L, const std::string &problem, bool usage)
{
	lua_pushboolean(L, 0);
	lua_pushstring(L, problem.c_str());
	lua_pushboolean(L, usage);
	return 3;
}

// Set up in the frame of its own, so that the strings' destructors run
// before any Lua error is raised by the caller.
static bool setup(const char *fixed, bool fast, const char *seed, const char *record, const char *replay,
	std::string &problem, bool &usage)
{
	Session &session = Session::get();
	// Problems found from here on lie in the options themselves, so the usage helps; once they
	// pass, only recording files can fail and it is turned off.
	usage = true;
	if (record != nullptr && replay != nullptr)
	{
		problem = "--record and --replay cannot be used together";
		return false;
	}
	if (replay != nullptr && (fixed != nullptr || seed != nullptr))
	{
		problem = "--replay takes the dt and the seed from its recording: leave out --fixed-dt and --seed";
		return false;
	}
	double seconds = 0.0;
	if (fixed != nullptr && !parseSeconds(fixed, seconds))
	{
		problem = std::string("--fixed-dt needs a positive number of seconds (such as 0.02 or 1/60), not '") + fixed
			+ "'";
		return false;
	}
	int seedValue = 0;
	if (seed != nullptr && !parseSeed(seed, seedValue))
	{
		problem = std::string("--seed needs a whole number from 0 to 2147483647, not '") + seed + "'";
		return false;
	}

	usage = false;
	session.setFast(fast);
	if (fixed != nullptr)
		session.setFixedDelta(seconds);
	if (seed != nullptr)
		session.setSeed(seedValue);
	if (record != nullptr && !session.record(record, problem))
		return false;
	if (replay != nullptr && !session.replay(replay, problem))
		return false;
	return true;
}

static int w_setupRun(lua_State *L)
{
	luaL_checktype(L, 1, LUA_TTABLE);
	// Fetched before problem is constructed, since a wrong type raises a Lua error that may skip
	// destructors.
	const char *fixed = optField(L, "fixed");
	const char *seed = optField(L, "seed");
	const char *record = optField(L, "record");
	const char *replay = optField(L, "replay");
	lua_getfield(L, 1, "fast");
	bool fast = lua_toboolean(L, -1) != 0;
	lua_pop(L, 1);

	std::string problem;
	bool usage = false;
	if (!setup(fixed, fast, seed, record, replay, problem, usage))
		return refuse(L, problem, usage);

	const Session &session = Session::get();
	lua_pushboolean(L, 1);
	if (session.hasSeed())
		lua_pushinteger(L, session.getSeed());
	else
		lua_pushnil(L);
	// Nil rather than 0 outside a replay, so that an empty recording can be told from none.
	if (session.getMode() == Session::MODE_REPLAY)
		lua_pushnumber(L, (lua_Number) session.getReplayedFrames());
	else
		lua_pushnil(L);
	return 3;
}

static int w_screenReady(lua_State *L)
{
	int width = luax_checkint(L, 1);
	int height = luax_checkint(L, 2);
	std::string problem;
	if (Session::get().screenReady(width, height, problem))
		return 0;
	lua_pushstring(L, problem.c_str());
	return 1;
}

static int w_finishRun(lua_State *L)
{
	std::string problem;
	if (Session::get().finish(problem))
		return 0;
	lua_pushstring(L, problem.c_str());
	return 1;
}

// The header's extern declaration gives this const array external linkage; without it the array
// would be local to this source.
const luaL_Reg sessionFunctions[] = {
	{"setupRun", w_setupRun},
	{"screenReady", w_screenReady},
	{"finishRun", w_finishRun},
	{nullptr, nullptr},
};

} // event
} // kivo
