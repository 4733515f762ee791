#ifndef KIVO_JOYSTICK_SDL_JOYSTICK_H
#define KIVO_JOYSTICK_SDL_JOYSTICK_H

#include "common/EnumMap.h"
#include "modules/joystick/Joystick.h"

#include <SDL.h>

#include <vector>

namespace kivo
{
namespace joystick
{
namespace sdl
{

// SDL's joysticks. Every joystick present at construction is opened then;
// joysticks that appear later cannot be opened. Anything asked of a joystick
// that is not open answers 0, false or nothing.
class Joystick : public joystick::Joystick
{
public:
	Joystick();
	virtual ~Joystick();

	// The backend that has SDL's joysticks, or null (quietly) when SDL finds
	// none attached, so that the next backend stands in.
	static joystick::Joystick *ifAttached();

	const char *getName() const;

	int getNumJoysticks() const;
	// SDL's name for joystick j, or null.
	const char *getName(int j) const;
	bool open(int j);
	bool isOpen(int j) const;
	void close(int j);
	bool checkIndex(int j) const;
	bool verifyJoystick(int j) const;

	int getNumAxes(int j) const;
	int getNumBalls(int j) const;
	int getNumButtons(int j) const;
	int getNumHats(int j) const;

	// Between -1 and 1, shaped by toAxis.
	float getAxis(int j, int axis) const;
	// The motion of ball b since the last read; false when there is none to
	// read.
	bool getBall(int j, int b, int &dx, int &dy) const;
	bool isDown(int j, int button) const;
	// HAT_INVALID for a joystick or hat that does not exist, or a position
	// SDL reports that has no name.
	Hat getHat(int j, int hat) const;

	// A raw SDL axis reading scaled to -1 .. 1 and passed through clampval.
	static float toAxis(Sint16 raw);
	// A dead zone of 0.01 around the centre; within 0.01 of either end the
	// value snaps to -1 or 1.
	static float clampval(float value);

	using joystick::Joystick::getConstant;

	static bool getConstant(Hat in, Uint8 &out);
	static bool getConstant(Uint8 in, Hat &out);

private:
	typedef EnumMap<Hat, Uint8, 16> HatValueMap;
	static const HatValueMap::Entry hatEntries[];
	static const HatValueMap hats;

	// The open joystick j, or null.
	SDL_Joystick *handle(int j) const;

	// One slot per joystick SDL reported at construction; null while closed.
	std::vector<SDL_Joystick *> joysticks;
};

} // sdl
} // joystick
} // kivo

#endif // KIVO_JOYSTICK_SDL_JOYSTICK_H
