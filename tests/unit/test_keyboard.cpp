// The key table: names, key numbers and SDL key codes.
#include "modules/keyboard/sdl/Keyboard.h"

#include <gtest/gtest.h>

#include <string>

using kivo::keyboard::sdl::Keyboard;

// Going both ways catches two keys that share a name or a code: the reverse lookup can give back
// only one of them.
TEST(KeyboardKeys, EveryKeyMapsToItsNameAndSdlCodeAndBack)
{
	EXPECT_EQ(Keyboard::KEY_MAX_ENUM, 136);
	for (int k = 1; k < Keyboard::KEY_MAX_ENUM; k++)
	{
		Keyboard::Key key = (Keyboard::Key) k;
		const char *name = nullptr;
		ASSERT_TRUE(Keyboard::getConstant(key, name)) << "key " << k;
		// Starts at a value that no key in the loop has, so a lookup that returns true without
		// writing is caught.
		Keyboard::Key byName = Keyboard::KEY_UNKNOWN;
		ASSERT_TRUE(Keyboard::getConstant(name, byName)) << name;
		EXPECT_EQ(byName, key) << name;

		SDLKey code = SDLK_UNKNOWN;
		ASSERT_TRUE(Keyboard::getConstant(key, code)) << name;
		Keyboard::Key byCode = Keyboard::KEY_UNKNOWN;
		ASSERT_TRUE(Keyboard::getConstant(code, byCode)) << name;
		EXPECT_EQ(byCode, key) << name;
	}
}

TEST(KeyboardKeys, NumbersAndCodesFollowTheTable)
{
	struct Case
	{
		const char *name;
		int key;
		int code;
	};
	// Rows sit where key numbers and codes stop running in step. Code 37 has no key, so $ is 11
	// for 36 and & is 12 for 38; capitals have none, so @ is 38 for 64 and [ is 39 for 91; f15 and
	// numlock are 112 and 113, but 296 and 300 as codes.
	const Case cases[] = {
		{"backspace", 1, 8},
		{"tab", 2, 9},
		{"clear", 3, 12},
		{"return", 4, 13},
		{"pause", 5, 19},
		{"escape", 6, 27},
		{" ", 7, 32},
		{"$", 11, 36},
		{"&", 12, 38},
		{"0", 22, 48},
		{"@", 38, 64},
		{"[", 39, 91},
		{"\\", 40, 92},
		{"`", 44, 96},
		{"a", 45, 97},
		{"z", 70, 122},
		{"delete", 71, 127},
		{"kp0", 72, 256},
		{"kp9", 81, 265},
		{"kp.", 82, 266},
		{"kp/", 83, 267},
		{"kp*", 84, 268},
		{"kp-", 85, 269},
		{"kp+", 86, 270},
		{"kpenter", 87, 271},
		{"kp=", 88, 272},
		{"up", 89, 273},
		{"left", 92, 276},
		{"pagedown", 97, 281},
		{"f1", 98, 282},
		{"f15", 112, 296},
		{"numlock", 113, 300},
		{"scrollock", 115, 302},
		{"lalt", 121, 308},
		{"ralt", 120, 307},
		{"mode", 126, 313},
		{"euro", 134, 321},
		{"undo", 135, 322},
	};
	for (const Case &c : cases)
	{
		Keyboard::Key key = Keyboard::KEY_UNKNOWN;
		ASSERT_TRUE(Keyboard::getConstant(c.name, key)) << c.name;
		EXPECT_EQ((int) key, c.key) << c.name;
		SDLKey code = SDLK_UNKNOWN;
		ASSERT_TRUE(Keyboard::getConstant(key, code)) << c.name;
		EXPECT_EQ((int) code, c.code) << c.name;
	}
}

// Keys 7 to 70 are named by the character of their code.
TEST(KeyboardKeys, PrintableKeysAreNamedByTheirCharacter)
{
	// Codes 32 to 122 are 91 values; leaving out 37 and the 26 capitals gives 64 keys, so the
	// count runs from 7 to 71, one past z.
	int key = 7;
	for (int code = 32; code <= 122; code++)
	{
		bool listed = code != 37 && (code < 65 || code > 90);
		std::string character(1, (char) code);
		Keyboard::Key found = Keyboard::KEY_UNKNOWN;
		if (!listed)
		{
			EXPECT_FALSE(Keyboard::getConstant(character.c_str(), found)) << "code " << code;
			continue;
		}
		ASSERT_TRUE(Keyboard::getConstant(character.c_str(), found)) << "code " << code;
		EXPECT_EQ((int) found, key) << "code " << code;
		key++;
	}
	EXPECT_EQ(key, 71);
}

TEST(KeyboardKeys, UnlistedNamesAndCodesHaveNoKey)
{
	const char *names[] = {"A", "Escape", "%", "{", "~", "", "scrolllock", "kp", "f16", "world_0"};
	for (const char *name : names)
	{
		// A real key as the start value shows whether a failed lookup writes to its output.
		Keyboard::Key key = Keyboard::KEY_ESCAPE;
		EXPECT_FALSE(Keyboard::getConstant(name, key)) << name;
		EXPECT_EQ(key, Keyboard::KEY_ESCAPE) << "left untouched for " << name;
	}

	// Many are edges of gaps: 123 and 126 lie between z at 122 and delete at 127, 255 is just
	// below kp0, 297 and 299 fall between f15 and numlock, and 323 follows undo.
	const int codes[] = {0, 37, 65, 123, 126, 160, 255, 297, 299, 323};
	for (int code : codes)
	{
		Keyboard::Key key = Keyboard::KEY_UNKNOWN;
		EXPECT_FALSE(Keyboard::getConstant((SDLKey) code, key)) << "code " << code;
	}

	const char *name = nullptr;
	EXPECT_FALSE(Keyboard::getConstant(Keyboard::KEY_UNKNOWN, name));
	EXPECT_FALSE(Keyboard::getConstant(Keyboard::KEY_MAX_ENUM, name));
}
