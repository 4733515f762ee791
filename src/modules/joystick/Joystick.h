#ifndef KIVO_JOYSTICK_JOYSTICK_H
#define KIVO_JOYSTICK_JOYSTICK_H

#include "common/Module.h"
#include "common/StringMap.h"

// The hat positions, in the order of their Joystick::Hat numbers (1 to 9):
// the enumerator's suffix, the Lua name and SDL 1.2's hat value. Every list
// of hats is expanded from this one table.
#define KIVO_JOYSTICK_HAT_TABLE(HAT) \
	HAT(CENTERED, "c", SDL_HAT_CENTERED) \
	HAT(UP, "u", SDL_HAT_UP) \
	HAT(RIGHT, "r", SDL_HAT_RIGHT) \
	HAT(DOWN, "d", SDL_HAT_DOWN) \
	HAT(LEFT, "l", SDL_HAT_LEFT) \
	HAT(RIGHTUP, "ru", SDL_HAT_RIGHTUP) \
	HAT(RIGHTDOWN, "rd", SDL_HAT_RIGHTDOWN) \
	HAT(LEFTUP, "lu", SDL_HAT_LEFTUP) \
	HAT(LEFTDOWN, "ld", SDL_HAT_LEFTDOWN)

namespace kivo
{
namespace joystick
{

// Joysticks read by polling: axes, trackballs, buttons and hats, numbered
// from 0. Anything asked of a joystick that does not exist or is not open
// answers 0, false or nothing. Each backend is one source of joysticks: SDL's
// devices, or the keyboard standing in for the handheld's controls.
class Joystick : public Module
{
public:
	enum Hat
	{
		HAT_INVALID = 0,
#define KIVO_JOYSTICK_HAT_ENUMERATOR(id, name, value) HAT_##id,
		KIVO_JOYSTICK_HAT_TABLE(KIVO_JOYSTICK_HAT_ENUMERATOR)
#undef KIVO_JOYSTICK_HAT_ENUMERATOR
			HAT_MAX_ENUM
	};

	virtual ~Joystick()
	{
	}

	virtual int getNumJoysticks() const = 0;
	// The name of joystick j, or null.
	virtual const char *getName(int j) const = 0;
	virtual bool open(int j) = 0;
	virtual bool isOpen(int j) const = 0;
	virtual void close(int j) = 0;

	virtual int getNumAxes(int j) const = 0;
	virtual int getNumBalls(int j) const = 0;
	virtual int getNumButtons(int j) const = 0;
	virtual int getNumHats(int j) const = 0;

	// Between -1 and 1.
	virtual float getAxis(int j, int axis) const = 0;
	// The motion of ball b since the last read; false when there is none to
	// read.
	virtual bool getBall(int j, int b, int &dx, int &dy) const = 0;
	virtual bool isDown(int j, int button) const = 0;
	// HAT_INVALID for a joystick or hat that does not exist, or a position
	// that has no name.
	virtual Hat getHat(int j, int hat) const = 0;

	using Module::getName;

	static bool getConstant(const char *in, Hat &out);
	static bool getConstant(Hat in, const char *&out);

private:
	typedef StringMap<Hat, 16> HatMap;
	static const HatMap::Entry hatEntries[];
	static const HatMap hats;
};

} // joystick
} // kivo

#endif // KIVO_JOYSTICK_JOYSTICK_H
