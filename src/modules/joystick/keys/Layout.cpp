#include "modules/joystick/keys/Layout.h"

namespace kivo
{
namespace joystick
{
namespace keys
{

// The Caanoo's controls, its buttons numbered as its SDL driver numbers
// them. docs/handheld.md shows this table to game makers.
const Control controls[] = {
	{SDLK_UP, -1, SDL_HAT_UP, "stick up"},
	{SDLK_RIGHT, -1, SDL_HAT_RIGHT, "stick right"},
	{SDLK_DOWN, -1, SDL_HAT_DOWN, "stick down"},
	{SDLK_LEFT, -1, SDL_HAT_LEFT, "stick left"},
	{SDLK_z, 0, 0, "A"},
	{SDLK_c, 1, 0, "X"},
	{SDLK_x, 2, 0, "B"},
	{SDLK_v, 3, 0, "Y"},
	{SDLK_LSHIFT, 4, 0, "L"},
	{SDLK_RSHIFT, 5, 0, "R"},
	{SDLK_HOME, 6, 0, "Home"},
	{SDLK_END, 7, 0, "Hold"},
	{SDLK_F1, 8, 0, "Help I"},
	{SDLK_F2, 9, 0, "Help II"},
};

const int controlCount = (int) (sizeof(controls) / sizeof(controls[0]));

} // keys
} // joystick
} // kivo
