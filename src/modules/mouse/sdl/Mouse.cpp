/*
 * Reads and controls the pointer through SDL, which holds all the state: position, buttons, cursor
 * visibility and grab are queried afresh on each call. Positions are divided by the window scale
 * on the way out and multiplied by it on the way in, while buttons go through a table of SDL
 * numbers.
 */
#include "modules/mouse/sdl/Mouse.h"

#include "common/windowscale.h"

namespace kivo
{
namespace mouse
{
namespace sdl
{

const Mouse::ButtonNumberMap::Entry Mouse::buttonEntries[] = {
#define KIVO_MOUSE_BUTTON_NUMBER_ENTRY(id, name, number) {Mouse::BUTTON_##id, number},
	KIVO_MOUSE_BUTTON_TABLE(KIVO_MOUSE_BUTTON_NUMBER_ENTRY)
#undef KIVO_MOUSE_BUTTON_NUMBER_ENTRY
};

const Mouse::ButtonNumberMap Mouse::buttons(Mouse::buttonEntries, sizeof(Mouse::buttonEntries));

const char *Mouse::getName() const
{
	return "kivo.mouse.sdl";
}

// SDL's pointer is in window pixels; games get and set it in screen pixels.

int Mouse::getX() const
{
	int x = 0;
	SDL_GetMouseState(&x, nullptr);
	// The fraction is dropped: at scale 2, window pixels 6 and 7 both give 3.
	return x / getWindowScale();
}

int Mouse::getY() const
{
	int y = 0;
	SDL_GetMouseState(nullptr, &y);
	return y / getWindowScale();
}

void Mouse::getPosition(int &x, int &y) const
{
	SDL_GetMouseState(&x, &y);
	x /= getWindowScale();
	y /= getWindowScale();
}

void Mouse::setPosition(int x, int y) const
{
	int scale = getWindowScale();
	SDL_WarpMouse((Uint16) ((Uint16) x * scale), (Uint16) ((Uint16) y * scale));
}

bool Mouse::isDown(Button button) const
{
	Uint8 number;
	if (!buttons.find(button, number))
		return false;
	// SDL returns one bit per button, and SDL_BUTTON turns a number into its bit: button 3 is mask
	// 4.
	return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(number)) != 0;
}

void Mouse::setVisible(bool visible) const
{
	SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Mouse::isVisible() const
{
	// SDL_QUERY only reports the cursor's state and leaves it unchanged, as SDL_GRAB_QUERY does
	// for the grab.
	return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void Mouse::setGrab(bool grab) const
{
	SDL_WM_GrabInput(grab ? SDL_GRAB_ON : SDL_GRAB_OFF);
}

bool Mouse::isGrabbed() const
{
	return SDL_WM_GrabInput(SDL_GRAB_QUERY) == SDL_GRAB_ON;
}

bool Mouse::getConstant(Button in, Uint8 &out)
{
	return buttons.find(in, out);
}

bool Mouse::getConstant(Uint8 in, Button &out)
{
	return buttons.find(in, out);
}

} // sdl
} // mouse
} // kivo
