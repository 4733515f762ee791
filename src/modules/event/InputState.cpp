/*
 * Folds events one at a time into sets of held keys and buttons and a pointer place. apply writes
 * this state, forgetPosition withdraws only the pointer place, and the queries check their
 * arguments before reading.
 */
#include "modules/event/InputState.h"

#include "modules/event/Session.h"

namespace kivo
{
namespace event
{

InputState &InputState::get()
{
	static InputState state;
	return state;
}

bool InputState::devicesCount()
{
	return Session::get().getMode() == Session::MODE_LIVE;
}

InputState::InputState()
	: positioned(false)
	, x(0)
	, y(0)
{
}

void InputState::apply(const Event::Message &message)
{
	switch (message.type)
	{
	case Event::TYPE_KEY_PRESSED:
	case Event::TYPE_KEY_RELEASED:
		// Key 0 and numbers from KEY_MAX_ENUM up are dropped, because a bitset's operator[] does
		// not check its index.
		if (message.keyboard.key > 0 && message.keyboard.key < keyboard::Keyboard::KEY_MAX_ENUM)
			keys[message.keyboard.key] = message.type == Event::TYPE_KEY_PRESSED;
		break;
	case Event::TYPE_MOUSE_PRESSED:
	case Event::TYPE_MOUSE_RELEASED:
		if (message.mouse.button > 0 && message.mouse.button < mouse::Mouse::BUTTON_MAX_ENUM)
			buttons[message.mouse.button] = message.type == Event::TYPE_MOUSE_PRESSED;
		// SDL carries 16 bits of each coordinate.
		positioned = true;
		// An x of -1 is therefore kept as 65535, and 65536 as 0.
		x = message.mouse.x & 0xFFFF;
		y = message.mouse.y & 0xFFFF;
		break;
	case Event::TYPE_MOUSE_MOVED:
		positioned = true;
		x = message.motion.x & 0xFFFF;
		y = message.motion.y & 0xFFFF;
		break;
	case Event::TYPE_JOYSTICK_PRESSED:
	case Event::TYPE_JOYSTICK_RELEASED:
	{
		// SDL carries 8 bits of each number.
		size_t joystick = (size_t) (message.joystick.index & 0xFF);
		// Grows to the highest number seen: joystick 3 on an empty vector makes four entries. The
		// mask above limits it to 256.
		if (joystickButtons.size() <= joystick)
			joystickButtons.resize(joystick + 1);
		joystickButtons[joystick][message.joystick.button & 0xFF] = message.type == Event::TYPE_JOYSTICK_PRESSED;
		break;
	}
	default:
		break;
	}
}

void InputState::forgetPosition()
{
	// x and y keep their old values, which getPosition hides until an event places the pointer
	// again.
	positioned = false;
}

bool InputState::isKeyDown(Event::Key key) const
{
	return key > 0 && key < keyboard::Keyboard::KEY_MAX_ENUM && keys[key];
}

bool InputState::isButtonDown(Event::Button button) const
{
	return button > 0 && button < mouse::Mouse::BUTTON_MAX_ENUM && buttons[button];
}

bool InputState::getPosition(int &x, int &y) const
{
	if (!positioned)
		return false;
	x = this->x;
	y = this->y;
	return true;
}

bool InputState::isJoystickDown(int joystick, int button) const
{
	// A joystick no event has named lies past the vector's end, so the size test must come before
	// the lookup.
	return joystick >= 0 && (size_t) joystick < joystickButtons.size() && button >= 0 && button < 256
		&& joystickButtons[(size_t) joystick][(size_t) button];
}

} // event
} // kivo
