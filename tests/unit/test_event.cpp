// Conversions between SDL events and the engine's event messages.
#include "modules/event/sdl/Event.h"

#include "event_message.h"

#include <gtest/gtest.h>

#include <cstring>

using kivo::event::sdl::Event;
using Message = kivo::event::Event::Message;
using kivo::keyboard::Keyboard;
using kivo::mouse::Mouse;

namespace
{

// Clears the whole union before setting the type, so fields that a test leaves alone read as zero
// and not as stack garbage.
SDL_Event makeEvent(Uint8 type)
{
	SDL_Event e;
	memset(&e, 0, sizeof(e));
	e.type = type;
	return e;
}

} // namespace

// Each message goes to SDL and back, and only the fields that its type carries are compared.
// Several numbers sit at the edge of what SDL's fields hold (65535 for a position, 255 for a
// joystick, 32767 for a movement), so the trip must lose nothing up to there.
TEST(EventConvert, MessagesSurviveTheTripThroughSdl)
{
	Message kp = makeMessage(Event::TYPE_KEY_PRESSED);
	kp.keyboard.key = Keyboard::KEY_A;
	kp.keyboard.unicode = 97;
	Message kr = makeMessage(Event::TYPE_KEY_RELEASED);
	kr.keyboard.key = Keyboard::KEY_ESCAPE;
	Message mp = makeMessage(Event::TYPE_MOUSE_PRESSED);
	mp.mouse.button = Mouse::BUTTON_LEFT;
	mp.mouse.x = 10;
	mp.mouse.y = 20;
	Message mr = makeMessage(Event::TYPE_MOUSE_RELEASED);
	mr.mouse.button = Mouse::BUTTON_X2;
	mr.mouse.x = 65535;
	mr.mouse.y = 0;
	Message jp = makeMessage(Event::TYPE_JOYSTICK_PRESSED);
	jp.joystick.index = 0;
	jp.joystick.button = 3;
	Message jr = makeMessage(Event::TYPE_JOYSTICK_RELEASED);
	jr.joystick.index = 255;
	jr.joystick.button = 17;
	// Gaining and losing focus share one SDL event type, so only the flag inside can tell them
	// apart. Both are needed: a conversion that ignored the flag would pass with one.
	Message gained = makeMessage(Event::TYPE_FOCUS);
	gained.focus = true;
	Message lost = makeMessage(Event::TYPE_FOCUS);
	lost.focus = false;
	Message quit = makeMessage(Event::TYPE_QUIT);
	Message mm = makeMessage(Event::TYPE_MOUSE_MOVED);
	mm.motion.x = 300;
	mm.motion.y = 7;
	mm.motion.dx = -12;
	mm.motion.dy = 32767;

	struct Case
	{
		Message message;
		Uint8 sdlType;
	};
	const Case cases[] = {
		{kp, SDL_KEYDOWN},
		{kr, SDL_KEYUP},
		{mp, SDL_MOUSEBUTTONDOWN},
		{mr, SDL_MOUSEBUTTONUP},
		{jp, SDL_JOYBUTTONDOWN},
		{jr, SDL_JOYBUTTONUP},
		{gained, SDL_ACTIVEEVENT},
		{lost, SDL_ACTIVEEVENT},
		{quit, SDL_QUIT},
		{mm, SDL_MOUSEMOTION},
	};
	for (const Case &c : cases)
	{
		SDL_Event e;
		ASSERT_TRUE(Event::convert(c.message, e)) << "type " << c.message.type;
		EXPECT_EQ(e.type, c.sdlType);
		// Starts out invalid, so the type compared below must have been written by the conversion.
		Message back = makeMessage(Event::TYPE_INVALID);
		ASSERT_TRUE(Event::convert(e, back)) << "type " << c.message.type;
		ASSERT_EQ(back.type, c.message.type);
		switch (back.type)
		{
		case Event::TYPE_KEY_PRESSED:
			// The character is compared for presses only, since a release does not carry one. The
			// key is checked for both through the fall through.
			EXPECT_EQ(back.keyboard.unicode, c.message.keyboard.unicode);
			// fall through
		case Event::TYPE_KEY_RELEASED:
			EXPECT_EQ(back.keyboard.key, c.message.keyboard.key);
			break;
		case Event::TYPE_MOUSE_PRESSED:
		case Event::TYPE_MOUSE_RELEASED:
			EXPECT_EQ(back.mouse.button, c.message.mouse.button);
			EXPECT_EQ(back.mouse.x, c.message.mouse.x);
			EXPECT_EQ(back.mouse.y, c.message.mouse.y);
			break;
		case Event::TYPE_JOYSTICK_PRESSED:
		case Event::TYPE_JOYSTICK_RELEASED:
			EXPECT_EQ(back.joystick.index, c.message.joystick.index);
			EXPECT_EQ(back.joystick.button, c.message.joystick.button);
			break;
		case Event::TYPE_FOCUS:
			EXPECT_EQ(back.focus, c.message.focus);
			break;
		case Event::TYPE_MOUSE_MOVED:
			EXPECT_EQ(back.motion.x, c.message.motion.x);
			EXPECT_EQ(back.motion.y, c.message.motion.y);
			EXPECT_EQ(back.motion.dx, c.message.motion.dx);
			EXPECT_EQ(back.motion.dy, c.message.motion.dy);
			break;
		// Quit ends up here: it has no fields, and its type has been compared already.
		default:
			break;
		}
	}
}

TEST(EventConvert, NumbersAreCutToSdlsFieldWidths)
{
	Message mp = makeMessage(Event::TYPE_MOUSE_PRESSED);
	mp.mouse.button = Mouse::BUTTON_RIGHT;
	// SDL keeps positions in 16 unsigned bits: 65546 - 65536 leaves 10, and -1 becomes 65535. The
	// conversion succeeds all the same; it neither clamps nor refuses.
	mp.mouse.x = 65536 + 10;
	mp.mouse.y = -1;
	SDL_Event e;
	ASSERT_TRUE(Event::convert(mp, e));
	EXPECT_EQ(e.button.x, 10);
	EXPECT_EQ(e.button.y, 65535);
	EXPECT_EQ(e.button.button, SDL_BUTTON_RIGHT);

	Message jp = makeMessage(Event::TYPE_JOYSTICK_PRESSED);
	// The joystick fields have 8 bits, so 258 - 256 leaves 2 and -1 becomes 255.
	jp.joystick.index = 256 + 2;
	jp.joystick.button = -1;
	ASSERT_TRUE(Event::convert(jp, e));
	EXPECT_EQ(e.jbutton.which, 2);
	EXPECT_EQ(e.jbutton.button, 255);

	Message mm = makeMessage(Event::TYPE_MOUSE_MOVED);
	mm.motion.x = 65536 + 4;
	mm.motion.y = -2;
	// Movements are signed, so they wrap at other points than positions: 32768 turns into -32768,
	// and -32769 into 32767.
	mm.motion.dx = 32768;
	mm.motion.dy = -32769;
	ASSERT_TRUE(Event::convert(mm, e));
	EXPECT_EQ(e.motion.x, 4);
	EXPECT_EQ(e.motion.y, 65534);
	EXPECT_EQ(e.motion.xrel, -32768);
	EXPECT_EQ(e.motion.yrel, 32767);
}

// Pushed events are told from the devices' own by a mark that changes
// nothing the game receives.
TEST(EventConvert, PushedEventsAreMarkedAndConvertTheSame)
{
	Message kp = makeMessage(Event::TYPE_KEY_PRESSED);
	kp.keyboard.key = Keyboard::KEY_A;
	Message mm = makeMessage(Event::TYPE_MOUSE_MOVED);
	mm.motion.x = 5;
	Message mp = makeMessage(Event::TYPE_MOUSE_PRESSED);
	mp.mouse.button = Mouse::BUTTON_LEFT;
	Message jr = makeMessage(Event::TYPE_JOYSTICK_RELEASED);
	jr.joystick.button = 2;
	Message focus = makeMessage(Event::TYPE_FOCUS);
	focus.focus = true;
	for (const Message &m : {kp, mm, mp, jr, focus})
	{
		SDL_Event real;
		ASSERT_TRUE(Event::convert(m, real));
		// The conversion itself does not mark an event. Whoever pushes one has to call markPushed
		// after it.
		EXPECT_FALSE(Event::isPushed(real)) << "type " << m.type;
		// Marks a copy, so that the same event can be converted with and without the mark.
		SDL_Event pushed = real;
		Event::markPushed(pushed);
		EXPECT_TRUE(Event::isPushed(pushed)) << "type " << m.type;
		Message fromReal = makeMessage(Event::TYPE_INVALID);
		Message fromPushed = makeMessage(Event::TYPE_INVALID);
		ASSERT_TRUE(Event::convert(real, fromReal));
		ASSERT_TRUE(Event::convert(pushed, fromPushed));
		// Comparing bytes also covers fields that the type does not use, so a mark leaking into
		// any of them would show. This needs both messages to start from the same bytes, which is
		// why both come from makeMessage with the same type.
		EXPECT_EQ(memcmp(&fromReal, &fromPushed, sizeof(Message)), 0) << "type " << m.type;
	}
}

TEST(EventConvert, KeyUpCarriesNoCharacter)
{
	Message kr = makeMessage(Event::TYPE_KEY_RELEASED);
	kr.keyboard.key = Keyboard::KEY_A;
	// Set on purpose although releases have no character: the conversion must drop it, not pass it
	// on.
	kr.keyboard.unicode = 97;
	SDL_Event e;
	ASSERT_TRUE(Event::convert(kr, e));
	EXPECT_EQ(e.key.keysym.sym, SDLK_a);
	EXPECT_EQ(e.key.keysym.unicode, 0);
}

// Some of these events have a type the engine never reports. Others have a type it does report but
// a key, button or focus state with no counterpart, so the type alone does not decide.
TEST(EventConvert, EventsWithoutATupleAreDropped)
{
	SDL_Event axis = makeEvent(SDL_JOYAXISMOTION);
	SDL_Event ball = makeEvent(SDL_JOYBALLMOTION);
	SDL_Event hat = makeEvent(SDL_JOYHATMOTION);
	SDL_Event wm = makeEvent(SDL_SYSWMEVENT);
	SDL_Event resize = makeEvent(SDL_VIDEORESIZE);
	SDL_Event expose = makeEvent(SDL_VIDEOEXPOSE);
	SDL_Event user = makeEvent(SDL_USEREVENT);
	// Has the type of a focus change, but its state lacks the input focus bit, so a window gaining
	// only the mouse is not reported.
	SDL_Event mouseFocus = makeEvent(SDL_ACTIVEEVENT);
	mouseFocus.active.state = SDL_APPMOUSEFOCUS | SDL_APPACTIVE;
	mouseFocus.active.gain = 1;
	SDL_Event unnamedKey = makeEvent(SDL_KEYDOWN);
	unnamedKey.key.keysym.sym = SDLK_WORLD_0;
	// The ASCII code of the percent sign, cast because it is given as a bare number.
	SDL_Event percentKey = makeEvent(SDL_KEYUP);
	percentKey.key.keysym.sym = (SDLKey) 37;
	SDL_Event eighthButton = makeEvent(SDL_MOUSEBUTTONDOWN);
	eighthButton.button.button = 8;
	// The button numbers here lie on both sides of the valid ones: 0 is below the first, and 8 is
	// past those the engine knows.
	SDL_Event noButton = makeEvent(SDL_MOUSEBUTTONUP);
	noButton.button.button = 0;

	const SDL_Event dropped[] = {
		axis, ball, hat, wm, resize, expose, user, mouseFocus, unnamedKey, percentKey, eighthButton, noButton};
	for (const SDL_Event &e : dropped)
	{
		Message m = makeMessage(Event::TYPE_INVALID);
		EXPECT_FALSE(Event::convert(e, m)) << "SDL event type " << (int) e.type;
	}
}

TEST(EventConvert, FocusNeedsTheInputFocusBit)
{
	SDL_Event e = makeEvent(SDL_ACTIVEEVENT);
	// The mouse bit is set as well, so the input focus bit has to be tested by itself and not by
	// comparing the whole state. A gain of 0 means that the focus was lost.
	e.active.state = SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS;
	e.active.gain = 0;
	Message m = makeMessage(Event::TYPE_INVALID);
	ASSERT_TRUE(Event::convert(e, m));
	EXPECT_EQ(m.type, Event::TYPE_FOCUS);
	EXPECT_FALSE(m.focus);
}

// The first message fails on its type. The other two have good types but a key and a button that
// SDL has no value for, so callers must check the result before using the event.
TEST(EventConvert, MessagesWithoutAnSdlFormAreRefused)
{
	Message invalid = makeMessage(Event::TYPE_INVALID);
	Message unknownKey = makeMessage(Event::TYPE_KEY_PRESSED);
	unknownKey.keyboard.key = Keyboard::KEY_UNKNOWN;
	Message unknownButton = makeMessage(Event::TYPE_MOUSE_RELEASED);
	unknownButton.mouse.button = Mouse::BUTTON_INVALID;
	const Message refused[] = {invalid, unknownKey, unknownButton};
	for (const Message &m : refused)
	{
		SDL_Event e;
		EXPECT_FALSE(Event::convert(m, e)) << "type " << m.type;
	}
}

TEST(EventNames, TypeNamesFollowTheTable)
{
	struct Case
	{
		const char *name;
		int value;
	};
	// The numbers are fixed along with the names. Note the order of the joystick pair: the release
	// is 5 and the press 6, while keys and mouse buttons have the press first.
	const Case cases[] = {
		{"kp", 1},
		{"kr", 2},
		{"mp", 3},
		{"mr", 4},
		{"jr", 5},
		{"jp", 6},
		{"f", 7},
		{"q", 8},
		{"mm", 9},
	};
	for (const Case &c : cases)
	{
		Event::Type type = Event::TYPE_INVALID;
		ASSERT_TRUE(Event::getConstant(c.name, type)) << c.name;
		EXPECT_EQ((int) type, c.value) << c.name;
		// The way back must give the same short name, so no two types may share one.
		const char *name = nullptr;
		ASSERT_TRUE(Event::getConstant(type, name));
		EXPECT_STREQ(name, c.name);
	}
	// Starts as a real type, so a failed lookup that reset it to invalid would be noticed. Names
	// match by case and in their short form only.
	Event::Type type = Event::TYPE_QUIT;
	EXPECT_FALSE(Event::getConstant("Q", type));
	EXPECT_FALSE(Event::getConstant("quit", type));
	EXPECT_EQ(type, Event::TYPE_QUIT);
}
