#ifndef KIVO_MOUSE_SDL_MOUSE_H
#define KIVO_MOUSE_SDL_MOUSE_H

#include "common/EnumMap.h"
#include "modules/mouse/Mouse.h"

#include <SDL.h>

namespace kivo
{
namespace mouse
{
namespace sdl
{

// The mouse through SDL's mouse state and window-manager calls. Coordinates
// are SDL's window pixels.
class Mouse : public mouse::Mouse
{
public:
	virtual ~Mouse() {}

	const char *getName() const;

	int getX() const;
	int getY() const;
	void getPosition(int &x, int &y) const;
	// Moves the pointer; each coordinate is taken modulo 65536.
	void setPosition(int x, int y) const;
	// Whether the button is held, as of the last event pump.
	bool isDown(Button button) const;
	void setVisible(bool visible) const;
	bool isVisible() const;
	void setGrab(bool grab) const;
	bool isGrabbed() const;

	using mouse::Mouse::getConstant;

	// Between the engine's buttons and SDL's button numbers; shared with the
	// event module.
	static bool getConstant(Button in, Uint8 &out);
	static bool getConstant(Uint8 in, Button &out);

private:
	typedef EnumMap<Button, Uint8, BUTTON_MAX_ENUM> ButtonNumberMap;
	static const ButtonNumberMap::Entry buttonEntries[];
	static const ButtonNumberMap buttons;
};

} // sdl
} // mouse
} // kivo

#endif // KIVO_MOUSE_SDL_MOUSE_H
