#ifndef KIVO_COMMON_NUMBERS_H
#define KIVO_COMMON_NUMBERS_H

// Number rules: every way a Lua number becomes a C value in a Lua-facing
// function. Each reader is named after its rule and states what it does
// with a value that does not fit (NaN, infinities, beyond the C type's
// range): no such value ever reaches a cast, so every build gives the same
// results and messages whatever the size of lua_Integer. The check readers
// raise Lua's standard argument errors ("bad argument #idx to 'f' (...)")
// and so must be called where no object with a destructor is alive; the
// opt readers give the default for a missing or nil argument; the to
// readers take any value and never raise unless they say so. The plain
// number-to-value conversions (luax_numberto...) never raise at all.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>

namespace kivo
{

// Lua's number check written out inline, with the same conversion and the
// same error, for the calls games make most (shapes, draws, text): it saves
// a library call per number.
inline lua_Number luax_checknumber(lua_State *L, int idx)
{
	lua_Number n = lua_tonumber(L, idx);
	if (n == 0 && !lua_isnumber(L, idx))
		luaL_typerror(L, idx, lua_typename(L, LUA_TNUMBER));
	return n;
}

// The optional number likewise, for a call with top arguments: def when
// argument idx is missing or nil. Knowing the count spares the missing
// trailing arguments of a call any library call.
inline lua_Number luax_optnumber(lua_State *L, int idx, int top, lua_Number def)
{
	if (idx > top)
		return def;
	lua_Number n = lua_tonumber(L, idx);
	if (n == 0 && !lua_isnumber(L, idx))
	{
		if (lua_isnil(L, idx))
			return def;
		luaL_typerror(L, idx, lua_typename(L, LUA_TNUMBER));
	}
	return n;
}

// Range-checked integers. A Lua number becomes an int by truncation toward
// zero; NaN, infinities and values beyond int's range give false.
bool luax_numbertoint(lua_Number n, int &out);
// Argument idx as an int; out of range raises
// "bad argument #idx to 'f' (number out of range)".
int luax_checkint(lua_State *L, int idx);
// The same, or def when the argument is none or nil.
int luax_optint(lua_State *L, int idx, int def);
// The same, and within low..high, else
// "bad argument #idx to 'f' (<what> must be between <low> and <high>)".
int luax_optintwithin(lua_State *L, int idx, int def, int low, int high, const char *what);
// Any value: 0 for a non-number, else as luax_checkint.
int luax_toint(lua_State *L, int idx);
// A required number at idx (the standard error for anything else), and
// whether it has an int: the int is in out when it has.
bool luax_checkanyint(lua_State *L, int idx, int &out);

// Counts within a length: argument idx truncated toward zero, or length
// when none or nil. False when it is negative, larger than length (or than
// int's range) or NaN, so nothing past length is ever read. Compared as a
// number before any conversion, so no count wraps into range.
bool luax_optcount(lua_State *L, int idx, size_t length, int &count);

// Bit sets: every argument from idx to the top a number from 1 to bits
// (truncated), and the set of those bit numbers, bit n - 1 for n; anything
// else (a non-number counts as 0) raises message.
unsigned luax_checkbitset(lua_State *L, int idx, int bits, const char *message);

// Clamped integers, for arguments where every value has a meaning, such as
// a position far outside an image: truncated and held within int's range.
// NaN raises "number out of range".
int luax_checkclampedint(lua_State *L, int idx);
int luax_optclampedint(lua_State *L, int idx, int def);
// Any value: 0 for a non-number, else as luax_checkclampedint.
int luax_toclampedint(lua_State *L, int idx);

// A required number that is not NaN, else
// "bad argument #idx to 'f' (number out of range)"; for a check that names
// the number as given, however large.
lua_Number luax_checknotnan(lua_State *L, int idx);

// Wrapped integers, for arguments of which only the low bits count: the
// number truncated toward zero, taken modulo 2^bits (bits at most 32), so
// with 8 bits 256 gives 0 and -1 gives 255, for any finite value. NaN and
// infinities have no low bits: false, or, from the Lua readers,
// "bad argument #idx to 'f' (number out of range)".
bool luax_numbertowrapped(lua_Number n, int bits, unsigned &out);
unsigned luax_checkwrapped(lua_State *L, int idx, int bits);
// The same, or def when the argument is none or nil.
unsigned luax_optwrapped(lua_State *L, int idx, int bits, unsigned def);
// A colour component: the wrapped integer of 8 bits.
unsigned char luax_checkcomponent(lua_State *L, int idx);
unsigned char luax_optcomponent(lua_State *L, int idx, unsigned char def);

// Screen coordinates, as SDL_gfx takes them. The coordinate rule: the
// number to single precision, truncated toward zero to 32 bits, and the low
// 16 bits of that; values with no 32-bit integer (NaN, infinities, beyond
// +-2^31) give 0.
inline int16_t luax_tocoordinate(lua_Number n)
{
	if (!(n > -2147483649.0 && n < 2147483648.0))
		return 0;
	float f = (float) n;
	if (!(f >= -2147483648.0f && f < 2147483648.0f))
		return 0;
	return (int16_t) (int32_t) f;
}

inline int16_t luax_checkcoordinate(lua_State *L, int idx)
{
	return luax_tocoordinate(luax_checknumber(L, idx));
}

// The low 16 bits rule: any value at idx truncated toward zero like Lua's
// own number-to-integer conversion, without the single-precision step of
// the coordinate rule, and the low 16 bits of that as a signed number.
// Non-numbers, NaN and infinities give 0.
int16_t luax_tolow16(lua_State *L, int idx);

// Bounded floats, for arguments whose products must stay within float's
// range (a physics library multiplies lengths, masses and speeds, and the
// NaN that follows an overflow trips its assertions): a number within
// +-BOUNDED_FLOAT_LIMIT, else "bad argument #idx to 'f' (number out of
// range)".
const lua_Number BOUNDED_FLOAT_LIMIT = 1e10;
float luax_checkboundedfloat(lua_State *L, int idx);
float luax_optboundedfloat(lua_State *L, int idx, float def);
// The same, and not negative: "bad argument #idx to 'f' (number must not be
// negative)".
float luax_checkunsignedboundedfloat(lua_State *L, int idx);

// Narrowed floats: n required numbers from idx on, each narrowed to float
// as C narrows (values beyond float's range become infinities).
void luax_checkfloats(lua_State *L, int idx, float *v, int n);
// Pushes n floats as numbers; returns n.
int luax_pushfloats(lua_State *L, const float *v, int n);

// Clamped floats: any value at idx, 0 for a non-number, else held within
// +-limit (which keeps the narrowing defined) and narrowed; NaN stays NaN.
float luax_toclampedfloat(lua_State *L, int idx, lua_Number limit);

} // kivo

#endif // KIVO_COMMON_NUMBERS_H
