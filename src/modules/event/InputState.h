#ifndef KIVO_EVENT_INPUTSTATE_H
#define KIVO_EVENT_INPUTSTATE_H

// What the events a game received say about its input devices: the keys,
// mouse buttons and joystick buttons held, and where the pointer is. Pushed
// events change it, and in a recorded or replayed run every event does;
// the keyboard, mouse and joystick modules answer from it as well as from
// the devices, and from it alone in a recorded or replayed run, so that
// both read the same state at the same moments. Used from the main thread
// only.

#include "modules/event/Event.h"

#include <bitset>
#include <vector>

namespace kivo
{
namespace event
{

class InputState
{
public:
	static InputState &get();

	// Whether the devices' own state counts: not in a recorded or replayed
	// run.
	static bool devicesCount();

	// Follows one event.
	void apply(const Event::Message &message);
	// A real pointer event came: the pointer's place is the device's again.
	void forgetPosition();

	bool isKeyDown(Event::Key key) const;
	bool isButtonDown(Event::Button button) const;
	// False when no event has placed the pointer since the device last did.
	bool getPosition(int &x, int &y) const;
	bool isJoystickDown(int joystick, int button) const;

private:
	InputState();

	std::bitset<keyboard::Keyboard::KEY_MAX_ENUM> keys;
	std::bitset<mouse::Mouse::BUTTON_MAX_ENUM> buttons;
	bool positioned;
	int x;
	int y;
	// Per joystick number, the buttons held; SDL numbers both in 8 bits.
	std::vector<std::bitset<256>> joystickButtons;
};

} // event
} // kivo

#endif // KIVO_EVENT_INPUTSTATE_H
