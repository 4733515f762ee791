// Axis shaping, the hat table, and joysticks that are not open.
#include "modules/joystick/sdl/Joystick.h"

#include <gtest/gtest.h>

using kivo::joystick::sdl::Joystick;

TEST(JoystickAxis, RawReadingsAreScaledWithADeadZoneAndSnappedEnds)
{
	struct Case
	{
		Sint16 raw;
		float expected;
	};
	// Readings are divided by 32768, and the limits lie at 0.01 and 0.99. 327 gives about 0.00998
	// and drops to 0, while 328 gives about 0.01001 and is kept; 32440 stays just under 0.99,
	// while 32441 passes it and becomes 1. Without the snap, 32767 could never reach a full 1.
	const Case cases[] = {
		{0, 0.0f},
		{200, 0.0f},
		{327, 0.0f},
		{-327, 0.0f},
		{328, 328 / 32768.0f},
		{-328, -328 / 32768.0f},
		{16384, 0.5f},
		{-16384, -0.5f},
		{32440, 32440 / 32768.0f},
		{32441, 1.0f},
		{32500, 1.0f},
		{32767, 1.0f},
		{-32440, -32440 / 32768.0f},
		{-32441, -1.0f},
		{-32768, -1.0f},
	};
	// Exact comparison works here because dividing a 16-bit reading by a power of two loses
	// nothing in a float.
	for (const Case &c : cases)
		EXPECT_EQ(Joystick::toAxis(c.raw), c.expected) << "raw " << c.raw;
}

TEST(JoystickAxis, ClampLeavesTheMiddleRangeAlone)
{
	// Both limits belong to the unchanged range: exactly 0.01 is not zeroed and exactly 0.99 is
	// not snapped.
	const float unchanged[] = {0.01f, -0.01f, 0.25f, -0.75f, 0.99f, -0.99f};
	for (float v : unchanged)
		EXPECT_EQ(Joystick::clampval(v), v) << v;
	EXPECT_EQ(Joystick::clampval(0.0099f), 0.0f);
	EXPECT_EQ(Joystick::clampval(0.991f), 1.0f);
	EXPECT_EQ(Joystick::clampval(-0.991f), -1.0f);
}

TEST(JoystickHats, SdlHatValuesMapToTheirNames)
{
	struct Case
	{
		Uint8 sdl;
		const char *name;
		int hat;
	};
	// SDL's values are bit sets (up 1, right 2, down 4, left 8), so right and up together are 3.
	// The Hat numbers are a separate sequence from 1 to 9, which is why a table has to translate
	// between them.
	const Case cases[] = {
		{SDL_HAT_CENTERED, "c", 1},
		{SDL_HAT_UP, "u", 2},
		{SDL_HAT_RIGHT, "r", 3},
		{SDL_HAT_DOWN, "d", 4},
		{SDL_HAT_LEFT, "l", 5},
		{SDL_HAT_RIGHTUP, "ru", 6},
		{SDL_HAT_RIGHTDOWN, "rd", 7},
		{SDL_HAT_LEFTUP, "lu", 8},
		{SDL_HAT_LEFTDOWN, "ld", 9},
	};
	for (const Case &c : cases)
	{
		// Goes full circle from SDL value to hat, name, hat again and SDL value. Every output
		// starts at something no row expects, so a lookup that returns true without writing fails
		// the test.
		Joystick::Hat hat = Joystick::HAT_INVALID;
		ASSERT_TRUE(Joystick::getConstant(c.sdl, hat)) << (int) c.sdl;
		EXPECT_EQ((int) hat, c.hat);
		const char *name = nullptr;
		ASSERT_TRUE(Joystick::getConstant(hat, name));
		EXPECT_STREQ(name, c.name);
		Joystick::Hat byName = Joystick::HAT_INVALID;
		ASSERT_TRUE(Joystick::getConstant(c.name, byName));
		EXPECT_EQ(byName, hat);
		Uint8 back = 0xFF;
		ASSERT_TRUE(Joystick::getConstant(hat, back));
		EXPECT_EQ(back, c.sdl);
	}
}

TEST(JoystickHats, ImpossiblePositionsHaveNoName)
{
	// Opposite directions at once, and values beyond the four bits.
	const Uint8 values[] = {5, 10, 7, 11, 13, 14, 15, 16, 255};
	// For example, 5 is up with down, 10 is right with left, and 11 is that pair plus up.
	for (Uint8 v : values)
	{
		Joystick::Hat hat = Joystick::HAT_INVALID;
		EXPECT_FALSE(Joystick::getConstant(v, hat)) << (int) v;
	}
	const char *name = "unchanged";
	EXPECT_FALSE(Joystick::getConstant(Joystick::HAT_INVALID, name));
	EXPECT_STREQ(name, "unchanged");
}

// Whatever is plugged in, the numbers -1 and getNumJoysticks() never name a
// joystick.
TEST(JoystickModule, JoysticksThatDoNotExistAnswerNothing)
{
	Joystick joystick;
	// Indexes start at 0, so the count itself is the first number past the end.
	const int missing[] = {-1, joystick.getNumJoysticks(), 300};
	for (int j : missing)
	{
		EXPECT_FALSE(joystick.checkIndex(j)) << j;
		EXPECT_FALSE(joystick.isOpen(j)) << j;
		EXPECT_FALSE(joystick.open(j)) << j;
		// Nothing was opened under this number, so close has to accept a joystick that isn't open.
		joystick.close(j);
		EXPECT_EQ(joystick.getName(j), nullptr) << j;
		EXPECT_EQ(joystick.getNumAxes(j), 0);
		EXPECT_EQ(joystick.getNumBalls(j), 0);
		EXPECT_EQ(joystick.getNumButtons(j), 0);
		EXPECT_EQ(joystick.getNumHats(j), 0);
		// A missing axis reads the same as a centred one; callers that need to tell them apart
		// must ask isOpen or getNumAxes.
		EXPECT_EQ(joystick.getAxis(j, 0), 0.0f);
		// Only the return value is checked, so the test says nothing about what a failed getBall
		// leaves in dx and dy.
		int dx = 7;
		int dy = 7;
		EXPECT_FALSE(joystick.getBall(j, 0, dx, dy));
		EXPECT_FALSE(joystick.isDown(j, 0));
		EXPECT_EQ(joystick.getHat(j, 0), Joystick::HAT_INVALID);
	}
}
