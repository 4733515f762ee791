// Arguments of which only the low bits count: any finite number wraps
// exactly, NaN and infinities are refused, whatever the size of Lua's
// integer type.

#include "common/binding.h"

#include "lua_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using namespace kivo;

TEST(WrappedNumbers, LowBitsOfTheTruncatedNumber)
{
	struct Case
	{
		double number;
		int bits;
		bool finite;
		unsigned value;
	};
	// The fraction is dropped toward zero before wrapping, so -0.9 gives 0 while -1.5 becomes -1
	// and then 255. Wrapping is modulo 2 to the power of bits: 70000 - 65536 = 4464, and -257 +
	// 512 = 255. A double as large as 1e300 is a multiple of 65536, hence 0. The rows beyond 32
	// bits would catch a conversion that goes through a 32-bit integer.
	const Case cases[] = {
		{0, 8, true, 0},
		{255.9, 8, true, 255},
		{256, 8, true, 0},
		{-1, 8, true, 255},
		{-0.9, 8, true, 0},
		{-1.5, 8, true, 255},
		{-256, 8, true, 0},
		{-257, 8, true, 255},
		{300, 8, true, 44},
		{70000, 16, true, 4464},
		{-1, 16, true, 65535},
		{2147483648.0, 8, true, 0},
		{-2147483649.0, 8, true, 255},
		{1099511627776.0 + 7, 8, true, 7},
		{-1099511627776.0 - 7, 16, true, 65529},
		{1e300, 16, true, 0},
		{4294967295.0, 32, true, 4294967295u},
		{-1, 32, true, 4294967295u},
		{HUGE_VAL, 8, false, 0},
		{-HUGE_VAL, 8, false, 0},
		{NAN, 8, false, 0},
	};
	for (const Case &c : cases)
	{
		unsigned out = 0;
		EXPECT_EQ(luax_numbertowrapped(c.number, c.bits, out), c.finite) << c.number;
		EXPECT_EQ(out, c.value) << c.number << " in " << c.bits << " bits";
	}
}

class WrappedArguments : public ::testing::Test
{
protected:
	void SetUp() override
	{
		L = luaL_newstate();
		luaL_openlibs(L);
		// Adds the two wrapped arguments so that one result shows both. The default of 1000
		// doesn't fit in 8 bits, so a sum above 1000 also shows that the default is used
		// unwrapped.
		lua_register(L, "byte", [](lua_State *L) {
			lua_pushnumber(L, luax_checkwrapped(L, 1, 8) + luax_optwrapped(L, 2, 8, 1000));
			return 1;
		});
	}

	void TearDown() override { lua_close(L); }

	std::string run(const char *code) { return runLua(L, code); }

	lua_State *L = nullptr;
};

TEST_F(WrappedArguments, FiniteNumbersWrapAndTheRestAreErrors)
{
	// The sums are 1 + 1000, 255 + 1000 with an explicit nil counting as absent, and 3 + 255.
	EXPECT_EQ(run("assert(byte(257) == 1001 and byte(-1, nil) == 1255 and byte(2^40 + 3, -2^31 - 1) == 258)"), "");
	// Numeric strings convert as usual in Lua: 300 wraps to 44 and -1 to 255.
	EXPECT_EQ(run("assert(byte('300', '-1') == 299)"), "");
	EXPECT_EQ(run("byte(0/0)"), "bad argument #1 to 'byte' (number out of range)");
	EXPECT_EQ(run("byte(1, math.huge)"), "bad argument #2 to 'byte' (number out of range)");
	EXPECT_EQ(run("byte(-math.huge)"), "bad argument #1 to 'byte' (number out of range)");
	EXPECT_EQ(run("byte({})"), "bad argument #1 to 'byte' (number expected, got table)");
}

} // namespace
