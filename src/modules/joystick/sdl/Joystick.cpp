/*
 * Reads joysticks through SDL and owns the handles it opens. The constructor starts SDL's joystick
 * subsystem, makes one slot per joystick and tries to open each; the destructor closes them and
 * then shuts the subsystem down. Queries about axes, balls, buttons and hats go through handle,
 * which gives null for a joystick that is out of range or closed, and the readings also check the
 * control's own index before asking SDL.
 */
#include "modules/joystick/sdl/Joystick.h"

#include "common/Exception.h"

#include <cmath>

namespace kivo
{
namespace joystick
{
namespace sdl
{

const Joystick::HatValueMap::Entry Joystick::hatEntries[] = {
#define KIVO_JOYSTICK_HAT_VALUE_ENTRY(id, name, value) {Joystick::HAT_##id, value},
	KIVO_JOYSTICK_HAT_TABLE(KIVO_JOYSTICK_HAT_VALUE_ENTRY)
#undef KIVO_JOYSTICK_HAT_VALUE_ENTRY
};

const Joystick::HatValueMap Joystick::hats(Joystick::hatEntries, sizeof(Joystick::hatEntries));

Joystick::Joystick()
{
	if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0)
		throw Exception("%s", SDL_GetError());

	// Button presses reach the event queue as "jp" and "jr".
	SDL_JoystickEventState(SDL_ENABLE);

	// Slots start null because open and isOpen take a non-null slot for an open joystick.
	joysticks.assign(SDL_NumJoysticks(), nullptr);
	for (int j = 0; j < (int) joysticks.size(); j++)
		open(j);
}

joystick::Joystick *Joystick::ifAttached()
{
	// SDL can count joysticks only while the subsystem runs, so it is started just for this check.
	// A failed start throws, whereas finding no joystick returns null.
	if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0)
		throw Exception("%s", SDL_GetError());
	bool attached = SDL_NumJoysticks() > 0;
	// SDL does not count the openings of a subsystem: closed here, it is
	// opened again by the constructor.
	SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
	return attached ? new Joystick() : nullptr;
}

Joystick::~Joystick()
{
	// The handles have to be closed while the subsystem is still running.
	for (int j = 0; j < (int) joysticks.size(); j++)
		close(j);
	SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

const char *Joystick::getName() const
{
	return "kivo.joystick.sdl";
}

int Joystick::getNumJoysticks() const
{
	return SDL_NumJoysticks();
}

const char *Joystick::getName(int j) const
{
	return SDL_JoystickName(j);
}

bool Joystick::open(int j)
{
	// An open joystick keeps its handle, so one close is enough however often it was opened.
	if (isOpen(j))
		return true;
	if (!checkIndex(j))
		return false;
	// If SDL fails, the slot stays null and a later call can try again.
	joysticks[j] = SDL_JoystickOpen(j);
	return joysticks[j] != nullptr;
}

bool Joystick::isOpen(int j) const
{
	// The range check comes first because it guards the index into the table.
	return checkIndex(j) && joysticks[j] != nullptr;
}

void Joystick::close(int j)
{
	if (checkIndex(j) && joysticks[j] != nullptr)
	{
		SDL_JoystickClose(joysticks[j]);
		// With the slot cleared, closing again, or destroying the module afterwards, does not hand
		// SDL the same handle twice.
		joysticks[j] = nullptr;
	}
}

bool Joystick::checkIndex(int j) const
{
	// Joysticks beyond the table made at construction cannot be opened.
	return j >= 0 && j < SDL_NumJoysticks() && j < (int) joysticks.size();
}

bool Joystick::verifyJoystick(int j) const
{
	return checkIndex(j) && isOpen(j);
}

SDL_Joystick *Joystick::handle(int j) const
{
	return verifyJoystick(j) ? joysticks[j] : nullptr;
}

int Joystick::getNumAxes(int j) const
{
	SDL_Joystick *stick = handle(j);
	return stick != nullptr ? SDL_JoystickNumAxes(stick) : 0;
}

int Joystick::getNumBalls(int j) const
{
	SDL_Joystick *stick = handle(j);
	return stick != nullptr ? SDL_JoystickNumBalls(stick) : 0;
}

int Joystick::getNumButtons(int j) const
{
	SDL_Joystick *stick = handle(j);
	return stick != nullptr ? SDL_JoystickNumButtons(stick) : 0;
}

int Joystick::getNumHats(int j) const
{
	SDL_Joystick *stick = handle(j);
	return stick != nullptr ? SDL_JoystickNumHats(stick) : 0;
}

float Joystick::getAxis(int j, int axis) const
{
	SDL_Joystick *stick = handle(j);
	if (stick == nullptr || axis < 0 || axis >= SDL_JoystickNumAxes(stick))
		return 0.0f;
	return toAxis(SDL_JoystickGetAxis(stick, axis));
}

bool Joystick::getBall(int j, int b, int &dx, int &dy) const
{
	SDL_Joystick *stick = handle(j);
	if (stick == nullptr || b < 0 || b >= SDL_JoystickNumBalls(stick))
		return false;
	return SDL_JoystickGetBall(stick, b, &dx, &dy) == 0;
}

bool Joystick::isDown(int j, int button) const
{
	SDL_Joystick *stick = handle(j);
	if (stick == nullptr || button < 0 || button >= SDL_JoystickNumButtons(stick))
		return false;
	return SDL_JoystickGetButton(stick, button) == 1;
}

Joystick::Hat Joystick::getHat(int j, int hat) const
{
	// This is the answer when the joystick or the hat does not exist, as the lookup is then
	// skipped.
	Hat result = HAT_INVALID;
	SDL_Joystick *stick = handle(j);
	if (stick != nullptr && hat >= 0 && hat < SDL_JoystickNumHats(stick))
		hats.find(SDL_JoystickGetHat(stick, hat), result);
	return result;
}

float Joystick::toAxis(Sint16 raw)
{
	// A raw -32768 gives exactly -1, but 32767 gives about 0.99997, which clampval raises to 1.
	return clampval((float) raw / 32768.0f);
}

float Joystick::clampval(float value)
{
	// The dead zone cuts off without rescaling the rest: a raw 327 is about 0.00998 and reads 0,
	// while 328 is about 0.01001 and passes unchanged.
	if (std::fabs(value) < 0.01f)
		return 0.0f;
	if (value < -0.99f)
		return -1.0f;
	if (value > 0.99f)
		return 1.0f;
	return value;
}

bool Joystick::getConstant(Hat in, Uint8 &out)
{
	return hats.find(in, out);
}

bool Joystick::getConstant(Uint8 in, Hat &out)
{
	return hats.find(in, out);
}

} // sdl
} // joystick
} // kivo
