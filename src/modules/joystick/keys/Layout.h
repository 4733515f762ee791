#ifndef KIVO_JOYSTICK_KEYS_LAYOUT_H
#define KIVO_JOYSTICK_KEYS_LAYOUT_H

#include <SDL.h>

namespace kivo
{
namespace joystick
{
namespace keys
{

// One of the handheld's controls and the key of the keyboard that stands
// for it: a button, by the number the handheld's SDL driver gives it, or a
// direction of its stick, which is also the hat's.
struct Control
{
	SDLKey key;
	// The button's number; -1 for a direction.
	int button;
	// A direction as SDL's hat bit (SDL_HAT_UP, _RIGHT, _DOWN or _LEFT);
	// 0 for a button.
	Uint8 direction;
	// The control's name on the handheld.
	const char *name;
};

// The handheld's layout: every control, each once. The buttons' numbers run
// from 0 without a gap.
extern const Control controls[];
extern const int controlCount;

} // keys
} // joystick
} // kivo

#endif // KIVO_JOYSTICK_KEYS_LAYOUT_H
