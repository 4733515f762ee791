// The mouse button table: names, button numbers and SDL button numbers.
#include "modules/mouse/sdl/Mouse.h"

#include <gtest/gtest.h>

using kivo::mouse::sdl::Mouse;

TEST(MouseButtons, NamesNumbersAndSdlButtonsFollowTheTable)
{
	struct Case
	{
		const char *name;
		Mouse::Button button;
		Uint8 sdl;
	};
	const Case cases[] = {
		{"l", Mouse::BUTTON_LEFT, 1},
		{"m", Mouse::BUTTON_MIDDLE, 2},
		{"r", Mouse::BUTTON_RIGHT, 3},
		{"wu", Mouse::BUTTON_WHEELUP, 4},
		{"wd", Mouse::BUTTON_WHEELDOWN, 5},
		{"x1", Mouse::BUTTON_X1, 6},
		{"x2", Mouse::BUTTON_X2, 7},
	};
	// The rows are in button order, so counting up from 1 pins the enum to 1 to 7.
	int value = 1;
	for (const Case &c : cases)
	{
		EXPECT_EQ((int) c.button, value++) << c.name;
		// The invalid start value exposes a lookup that reports success without writing.
		Mouse::Button byName = Mouse::BUTTON_INVALID;
		ASSERT_TRUE(Mouse::getConstant(c.name, byName)) << c.name;
		EXPECT_EQ(byName, c.button);
		const char *name = nullptr;
		ASSERT_TRUE(Mouse::getConstant(c.button, name));
		EXPECT_STREQ(name, c.name);
		Uint8 number = 0;
		ASSERT_TRUE(Mouse::getConstant(c.button, number)) << c.name;
		EXPECT_EQ(number, c.sdl);
		Mouse::Button byNumber = Mouse::BUTTON_INVALID;
		ASSERT_TRUE(Mouse::getConstant(c.sdl, byNumber)) << c.name;
		EXPECT_EQ(byNumber, c.button);
	}
}

TEST(MouseButtons, UnknownNamesAndNumbersHaveNoButton)
{
	// Near misses: a long name, the wrong case, nothing, one past x2, and the shared start of wu
	// and wd.
	const char *names[] = {"left", "L", "", "x3", "w"};
	for (const char *name : names)
	{
		Mouse::Button button = Mouse::BUTTON_INVALID;
		EXPECT_FALSE(Mouse::getConstant(name, button)) << name;
	}
	// Just outside 1 to 7 on both sides, then further up to the largest Uint8.
	const Uint8 numbers[] = {0, 8, 9, 255};
	for (Uint8 number : numbers)
	{
		Mouse::Button button = Mouse::BUTTON_INVALID;
		// Without the cast the number would print as a character.
		EXPECT_FALSE(Mouse::getConstant(number, button)) << (int) number;
	}
}
