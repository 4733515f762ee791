// The text form of recorded runs: what is written reads back the same.
#include "modules/event/Recording.h"

#include "event_message.h"

#include <gtest/gtest.h>

#include <cstring>

using kivo::event::Event;
using kivo::event::Recording;
using Message = Event::Message;
using kivo::keyboard::Keyboard;
using kivo::mouse::Mouse;

TEST(Recording, EveryEventLineReadsBackAsItsEvent)
{
	// Messages are compared byte for byte at the end, so fields an event does not use count too;
	// each starts from makeMessage and changes only fields its line carries.
	Message kp = makeMessage(Event::TYPE_KEY_PRESSED);
	kp.keyboard.key = Keyboard::KEY_SPACE;
	kp.keyboard.unicode = 32;
	Message kr = makeMessage(Event::TYPE_KEY_RELEASED);
	kr.keyboard.key = Keyboard::KEY_KP_PERIOD;
	Message mp = makeMessage(Event::TYPE_MOUSE_PRESSED);
	// The button comes first in the struct but last in the line, after x and y. 65535 is the
	// largest unsigned 16-bit number.
	mp.mouse = {Mouse::BUTTON_WHEELDOWN, 65535, 0};
	Message mr = makeMessage(Event::TYPE_MOUSE_RELEASED);
	mr.mouse = {Mouse::BUTTON_X2, 3, 4};
	Message mm = makeMessage(Event::TYPE_MOUSE_MOVED);
	// The last two are the limits of a signed 16-bit number.
	mm.motion = {300, 7, -32768, 32767};
	Message jp = makeMessage(Event::TYPE_JOYSTICK_PRESSED);
	jp.joystick = {255, 0};
	Message jr = makeMessage(Event::TYPE_JOYSTICK_RELEASED);
	jr.joystick = {0, 255};
	Message lost = makeMessage(Event::TYPE_FOCUS);
	Message gained = makeMessage(Event::TYPE_FOCUS);
	gained.focus = true;
	Message quit = makeMessage(Event::TYPE_QUIT);

	struct Case
	{
		Message message;
		const char *line;
	};
	const Case cases[] = {
		{kp, "kp space 32\n"},
		{kr, "kr kp.\n"},
		{mp, "mp 65535 0 wd\n"},
		{mr, "mr 3 4 x2\n"},
		{mm, "mm 300 7 -32768 32767\n"},
		{jp, "jp 255 0\n"},
		{jr, "jr 0 255\n"},
		{lost, "f 0\n"},
		{gained, "f 1\n"},
		{quit, "q\n"},
	};
	// The frame line comes before the events, so they are read into frames[0] and prelude stays
	// empty.
	std::string text = Recording::headerLines(320, 240, true, 7, 0.0) + Recording::frameLine(0.25);
	for (const Case &c : cases)
	{
		std::string line;
		ASSERT_TRUE(Recording::eventLine(c.message, line)) << c.line;
		EXPECT_EQ(line, c.line);
		text += line;
	}
	text += Recording::endLine(1);

	Recording read;
	int line = 0;
	std::string problem;
	ASSERT_TRUE(Recording::parse(text, read, line, problem)) << line << ": " << problem;
	EXPECT_EQ(read.width, 320);
	EXPECT_EQ(read.height, 240);
	EXPECT_TRUE(read.seeded);
	EXPECT_EQ(read.seed, 7);
	EXPECT_EQ(read.fixedDelta, 0.0);
	EXPECT_TRUE(read.prelude.empty());
	ASSERT_EQ(read.frames.size(), 1u);
	EXPECT_EQ(read.frames[0].delta, 0.25);
	// Fatal on a mismatch, as the loop uses the same index in cases.
	ASSERT_EQ(read.frames[0].events.size(), sizeof(cases) / sizeof(cases[0]));
	for (size_t i = 0; i < read.frames[0].events.size(); i++)
		EXPECT_EQ(memcmp(&read.frames[0].events[i], &cases[i].message, sizeof(Message)), 0) << cases[i].line;
}

TEST(Recording, NumbersReadBackToTheLastBit)
{
	// Values such as 0.1 and 1/60 have no exact binary form, and 5e-324 is the smallest positive
	// double, so writing too few digits would lose bits.
	const double values[] = {1.0 / 60.0, 0.1, 0.017, 1e-7, 123456.789, 0.0, 5e-324};
	for (double v : values)
	{
		double back = -1.0;
		ASSERT_TRUE(Recording::parseNumber(Recording::formatNumber(v), back)) << Recording::formatNumber(v);
		// Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal.
		EXPECT_EQ(memcmp(&back, &v, sizeof(double)), 0) << Recording::formatNumber(v);
	}
	double unused = 0.0;
	// strtod by itself would take nan, inf, 0x10 and a leading space, and would stop quietly at
	// the s of 1.5s; parseNumber must refuse them all.
	for (const char *bad : {"", "nan", "inf", "-inf", "1e999", "0x10", "1.5s", " 1", "1,5"})
		EXPECT_FALSE(Recording::parseNumber(bad, unused)) << "'" << bad << "'";
}

TEST(Recording, EventsBeforeTheFirstFrameAreItsPrelude)
{
	// kp stands before the first frame line and goes to prelude; kr stands after it and goes to
	// frames[0]. "seed none" leaves seeded false.
	const std::string text = "kivo-replay 1 0.1.0 0x0\nseed none\nclock fixed 0.5\nkp a 97\nframe 0.5\nkr a\nend 1\n";
	Recording read;
	int line = 0;
	std::string problem;
	ASSERT_TRUE(Recording::parse(text, read, line, problem)) << line << ": " << problem;
	EXPECT_FALSE(read.seeded);
	EXPECT_EQ(read.fixedDelta, 0.5);
	ASSERT_EQ(read.prelude.size(), 1u);
	EXPECT_EQ(read.prelude[0].type, Event::TYPE_KEY_PRESSED);
	ASSERT_EQ(read.frames.size(), 1u);
	ASSERT_EQ(read.frames[0].events.size(), 1u);
	EXPECT_EQ(read.frames[0].events[0].type, Event::TYPE_KEY_RELEASED);
}
