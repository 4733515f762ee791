#ifndef KIVO_JOYSTICK_KEYS_JOYSTICK_H
#define KIVO_JOYSTICK_KEYS_JOYSTICK_H

#include "modules/joystick/Joystick.h"

#include <SDL.h>

#include <vector>

namespace kivo
{
namespace joystick
{
namespace keys
{

// The keyboard as the handheld's controls, for a desktop with no joystick:
// one joystick, 0, laid out as the handheld's (Layout.h) with its stick as
// axes 0 (x, right positive) and 1 (y, down positive) and as hat 0, and its
// buttons. It follows the key events games take from the event queue, real
// or pushed; a button that changes queues SDL's joystick button event, as a
// real joystick's does, while the joystick is open. Axes read -1, 0 or 1.
class Joystick : public joystick::Joystick
{
public:
	// Starts following the keys (the one key listener).
	Joystick();
	virtual ~Joystick();

	const char *getName() const;

	int getNumJoysticks() const;
	const char *getName(int j) const;
	bool open(int j);
	bool isOpen(int j) const;
	void close(int j);

	int getNumAxes(int j) const;
	int getNumBalls(int j) const;
	int getNumButtons(int j) const;
	int getNumHats(int j) const;

	float getAxis(int j, int axis) const;
	bool getBall(int j, int b, int &dx, int &dy) const;
	bool isDown(int j, int button) const;
	Hat getHat(int j, int hat) const;

	// A key pressed (down) or released: the control it stands for, if any,
	// follows it.
	void follow(int key, bool down);

private:
	bool opened;
	// The buttons held, by number.
	std::vector<bool> buttons;
	// The stick's directions held, as SDL's hat bits.
	Uint8 directions;
};

} // keys
} // joystick
} // kivo

#endif // KIVO_JOYSTICK_KEYS_JOYSTICK_H
