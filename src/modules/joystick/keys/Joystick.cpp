/*
 * Plays one joystick from the keyboard. The constructor installs a key listener, and each key it
 * reports goes to follow, which finds the key in the controls table and updates either the
 * direction bits or the button states. The axis, button and hat queries only read that state, and
 * answer as if nothing were there while the joystick is closed. Keys are followed even then, so
 * reopening it shows what is held at that moment.
 */
#include "modules/joystick/keys/Joystick.h"

#include "common/keylistener.h"
#include "modules/joystick/keys/Layout.h"

#include <algorithm>

namespace kivo
{
namespace joystick
{
namespace keys
{

static const int AXIS_COUNT = 2;
static const int HAT_COUNT = 1;

// The instance the key listener hands the keys to.
static Joystick *following = nullptr;

static void onKey(int key, bool down)
{
	if (following != nullptr)
		following->follow(key, down);
}

Joystick::Joystick()
	: opened(true)
	, directions(0)
{
	// The highest button number plus one sizes the table: numbers 0 to 9 give 10, while a
	// direction's -1 gives 0 and never raises the count.
	int count = 0;
	for (int i = 0; i < controlCount; i++)
		count = std::max(count, controls[i].button + 1);
	buttons.assign(count, false);
	following = this;
	setKeyListener(onKey);
}

Joystick::~Joystick()
{
	// A newer instance may have taken over the listener, which must then outlive this one.
	if (following == this)
	{
		setKeyListener(nullptr);
		following = nullptr;
	}
}

const char *Joystick::getName() const
{
	return "kivo.joystick.keys";
}

int Joystick::getNumJoysticks() const
{
	return 1;
}

const char *Joystick::getName(int j) const
{
	return j == 0 ? "Keyboard as Caanoo" : nullptr;
}

bool Joystick::open(int j)
{
	if (j == 0)
		opened = true;
	return isOpen(j);
}

bool Joystick::isOpen(int j) const
{
	return j == 0 && opened;
}

void Joystick::close(int j)
{
	if (j == 0)
		opened = false;
}

int Joystick::getNumAxes(int j) const
{
	return isOpen(j) ? AXIS_COUNT : 0;
}

int Joystick::getNumBalls(int) const
{
	return 0;
}

int Joystick::getNumButtons(int j) const
{
	return isOpen(j) ? (int) buttons.size() : 0;
}

int Joystick::getNumHats(int j) const
{
	return isOpen(j) ? HAT_COUNT : 0;
}

// -1, 0 or 1: which of the two directions is held, neither when both are.
static float along(Uint8 directions, Uint8 negative, Uint8 positive)
{
	// Only the negative direction held gives 0 - 1 = -1; both held give 1 - 1 = 0.
	return (float) (((directions & positive) != 0) - ((directions & negative) != 0));
}

float Joystick::getAxis(int j, int axis) const
{
	if (!isOpen(j))
		return 0.0f;
	if (axis == 0)
		return along(directions, SDL_HAT_LEFT, SDL_HAT_RIGHT);
	if (axis == 1)
		return along(directions, SDL_HAT_UP, SDL_HAT_DOWN);
	return 0.0f;
}

bool Joystick::getBall(int, int, int &, int &) const
{
	return false;
}

bool Joystick::isDown(int j, int button) const
{
	return isOpen(j) && button >= 0 && button < (int) buttons.size() && buttons[button];
}

Joystick::Hat Joystick::getHat(int j, int hat) const
{
	if (!isOpen(j) || hat < 0 || hat >= HAT_COUNT)
		return HAT_INVALID;
	// Opposite directions held together cancel, as on the axes.
	float x = along(directions, SDL_HAT_LEFT, SDL_HAT_RIGHT);
	float y = along(directions, SDL_HAT_UP, SDL_HAT_DOWN);
	static const Hat positions[3][3] = {
		{HAT_LEFTUP, HAT_UP, HAT_RIGHTUP},
		{HAT_LEFT, HAT_CENTERED, HAT_RIGHT},
		{HAT_LEFTDOWN, HAT_DOWN, HAT_RIGHTDOWN},
	};
	// Rows run from up to down and columns from left to right, with 1 added to make -1 to 1 an
	// index. Up and right held give y = -1 and x = 1, so positions[0][2], HAT_RIGHTUP.
	return positions[(int) y + 1][(int) x + 1];
}

void Joystick::follow(int key, bool down)
{
	// The search goes on after a match, so one key may drive several controls.
	for (int i = 0; i < controlCount; i++)
	{
		const Control &control = controls[i];
		if (control.key != key)
			continue;
		if (control.button < 0)
		{
			// Only this control's bit changes, so the other directions stay held. Directions queue
			// no event; they are seen by polling alone.
			directions = down ? (directions | control.direction) : (directions & ~control.direction);
			continue;
		}
		// A key held down repeats its presses; the button changes once.
		if (buttons[control.button] == down)
			continue;
		buttons[control.button] = down;
		if (opened)
		{
			SDL_Event event = {};
			event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
			event.jbutton.which = 0;
			event.jbutton.button = (Uint8) control.button;
			event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
			SDL_PushEvent(&event);
		}
	}
}

} // keys
} // joystick
} // kivo
