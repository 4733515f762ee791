/*
 * Turns Lua numbers into C ints, bit sets, wrapped integers and floats, testing the range before a
 * cast that could overflow. Plain conversions report failure through their result; the Lua readers
 * build on them and add the argument error. The opt readers handle none and nil, then hand over to
 * the matching check reader.
 */
#include "common/numbers.h"

#include <climits>
#include <cmath>

namespace kivo
{

// The bounds lie one past int's range and are exclusive, so a fraction that truncates back into
// range passes: 2147483647.9 gives 2147483647, while 2147483648 gives false and leaves out
// untouched.
bool luax_numbertoint(lua_Number n, int &out)
{
	// Both bounds are exact in a double; the comparisons are false for NaN.
	if (!(n > (lua_Number) INT_MIN - 1 && n < (lua_Number) INT_MAX + 1))
		return false;
	out = (int) n;
	return true;
}

int luax_checkint(lua_State *L, int idx)
{
	int value = 0;
	if (!luax_numbertoint(luaL_checknumber(L, idx), value))
		luaL_argerror(L, idx, "number out of range");
	return value;
}

int luax_optint(lua_State *L, int idx, int def)
{
	if (lua_isnoneornil(L, idx))
		return def;
	return luax_checkint(L, idx);
}

int luax_optintwithin(lua_State *L, int idx, int def, int low, int high, const char *what)
{
	// The default goes through the range test too, so def must itself lie within low..high.
	const int value = luax_optint(L, idx, def);
	if (value < low || value > high)
	{
		// The text is built on the Lua stack because luaL_argerror does not return, and Lua then
		// owns the memory.
		lua_pushfstring(L, "%s must be between %d and %d", what, low, high);
		luaL_argerror(L, idx, lua_tostring(L, -1));
	}
	return value;
}

int luax_toint(lua_State *L, int idx)
{
	// lua_isnumber also accepts numeric strings, so "12" gives 12. A number beyond int's range
	// still raises.
	return lua_isnumber(L, idx) ? luax_checkint(L, idx) : 0;
}

bool luax_checkanyint(lua_State *L, int idx, int &out)
{
	return luax_numbertoint(luaL_checknumber(L, idx), out);
}

bool luax_optcount(lua_State *L, int idx, size_t length, int &count)
{
	// With length 10 the limit is 10, so 10.5 is refused rather than truncated. A length above
	// INT_MAX makes even the default fail.
	lua_Number limit = (lua_Number) (length < (size_t) INT_MAX ? length : (size_t) INT_MAX);
	lua_Number n = luaL_optnumber(L, idx, (lua_Number) length);
	if (!(n >= 0 && n <= limit))
		return false;
	count = (int) n;
	return true;
}

unsigned luax_checkbitset(lua_State *L, int idx, int bits, const char *message)
{
	unsigned set = 0;
	for (int i = idx; i <= lua_gettop(L); i++)
	{
		lua_Number n = lua_tonumber(L, i);
		// Written as a negated test so NaN fails too. The arguments 1 and 3 give 1 | 4 = 5, and no
		// arguments give 0; bits must not exceed the width of unsigned.
		if (!(n >= 1 && n < bits + 1))
			luaL_error(L, "%s", message);
		set |= 1u << ((int) n - 1);
	}
	return set;
}

lua_Number luax_checknotnan(lua_State *L, int idx)
{
	const lua_Number n = luaL_checknumber(L, idx);
	if (n != n)
		luaL_argerror(L, idx, "number out of range");
	return n;
}

int luax_checkclampedint(lua_State *L, int idx)
{
	const lua_Number n = luaL_checknumber(L, idx);
	// NaN has to be caught first: it would fail both comparisons below and reach the cast.
	if (n != n)
		luaL_argerror(L, idx, "number out of range");
	if (n <= (lua_Number) INT_MIN)
		return INT_MIN;
	if (n >= (lua_Number) INT_MAX)
		return INT_MAX;
	return (int) n;
}

int luax_optclampedint(lua_State *L, int idx, int def)
{
	if (lua_isnoneornil(L, idx))
		return def;
	return luax_checkclampedint(L, idx);
}

int luax_toclampedint(lua_State *L, int idx)
{
	return lua_isnumber(L, idx) ? luax_checkclampedint(L, idx) : 0;
}

bool luax_numbertowrapped(lua_Number n, int bits, unsigned &out)
{
	if (!std::isfinite(n))
		return false;
	// fmod is exact, so no value is rounded on the way, and its result lies
	// strictly within the modulus: the cast below always fits.
	const lua_Number modulus = std::ldexp((lua_Number) 1, bits);
	// Truncating first matters for negative fractions: -0.5 becomes 0, where adding 256 to it
	// directly would end as 255. fmod keeps the sign, so with 8 bits -1 stays -1 and the next step
	// makes it 255.
	lua_Number low = std::fmod(std::trunc(n), modulus);
	if (low < 0)
		low += modulus;
	out = (unsigned) low;
	return true;
}

unsigned luax_checkwrapped(lua_State *L, int idx, int bits)
{
	unsigned value = 0;
	if (!luax_numbertowrapped(luaL_checknumber(L, idx), bits, value))
		luaL_argerror(L, idx, "number out of range");
	return value;
}

unsigned luax_optwrapped(lua_State *L, int idx, int bits, unsigned def)
{
	if (lua_isnoneornil(L, idx))
		return def;
	return luax_checkwrapped(L, idx, bits);
}

unsigned char luax_checkcomponent(lua_State *L, int idx)
{
	return (unsigned char) luax_checkwrapped(L, idx, 8);
}

unsigned char luax_optcomponent(lua_State *L, int idx, unsigned char def)
{
	return (unsigned char) luax_optwrapped(L, idx, 8, def);
}

int16_t luax_tolow16(lua_State *L, int idx)
{
	unsigned low = 0;
	if (!luax_numbertowrapped(lua_tonumber(L, idx), 16, low))
		return 0;
	// The upper half stands for negative values: 40000 becomes 40000 - 65536 = -25536.
	return (int16_t) (low < 0x8000 ? (int) low : (int) low - 0x10000);
}

float luax_checkboundedfloat(lua_State *L, int idx)
{
	lua_Number n = luaL_checknumber(L, idx);
	if (!(std::fabs(n) <= BOUNDED_FLOAT_LIMIT))
		luaL_argerror(L, idx, "number out of range");
	return (float) n;
}

float luax_optboundedfloat(lua_State *L, int idx, float def)
{
	// The default is returned as given, without the bound check.
	if (lua_isnoneornil(L, idx))
		return def;
	return luax_checkboundedfloat(L, idx);
}

float luax_checkunsignedboundedfloat(lua_State *L, int idx)
{
	float f = luax_checkboundedfloat(L, idx);
	if (f < 0.0f)
		luaL_argerror(L, idx, "number must not be negative");
	return f;
}

void luax_checkfloats(lua_State *L, int idx, float *v, int n)
{
	// v needs room for n floats. An error at a later argument leaves the earlier ones already
	// written.
	for (int i = 0; i < n; i++)
		v[i] = (float) luaL_checknumber(L, idx + i);
}

int luax_pushfloats(lua_State *L, const float *v, int n)
{
	for (int i = 0; i < n; i++)
		lua_pushnumber(L, v[i]);
	return n;
}

float luax_toclampedfloat(lua_State *L, int idx, lua_Number limit)
{
	// NaN fails both comparisons below and passes through; limit must lie within float's range.
	lua_Number value = lua_isnumber(L, idx) ? lua_tonumber(L, idx) : 0;
	if (value > limit)
		value = limit;
	else if (value < -limit)
		value = -limit;
	return (float) value;
}

} // kivo
