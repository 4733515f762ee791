#ifndef KIVO_MOUSE_MOUSE_H
#define KIVO_MOUSE_MOUSE_H

#include "common/Module.h"
#include "common/StringMap.h"

// The mouse buttons, in the order of their Mouse::Button numbers (1 to 7):
// the enumerator's suffix, the Lua name and SDL 1.2's button number. Every
// list of buttons is expanded from this one table.
#define KIVO_MOUSE_BUTTON_TABLE(BUTTON) \
	BUTTON(LEFT, "l", SDL_BUTTON_LEFT) \
	BUTTON(MIDDLE, "m", SDL_BUTTON_MIDDLE) \
	BUTTON(RIGHT, "r", SDL_BUTTON_RIGHT) \
	BUTTON(WHEELUP, "wu", SDL_BUTTON_WHEELUP) \
	BUTTON(WHEELDOWN, "wd", SDL_BUTTON_WHEELDOWN) \
	BUTTON(X1, "x1", SDL_BUTTON_X1) \
	BUTTON(X2, "x2", SDL_BUTTON_X2)

namespace kivo
{
namespace mouse
{

// Pointer position, buttons, cursor and grab. Owns the button names that the
// event module's mouse events carry too.
class Mouse : public Module
{
public:
	enum Button
	{
		BUTTON_INVALID = 0,
#define KIVO_MOUSE_BUTTON_ENUMERATOR(id, name, number) BUTTON_##id,
		KIVO_MOUSE_BUTTON_TABLE(KIVO_MOUSE_BUTTON_ENUMERATOR)
#undef KIVO_MOUSE_BUTTON_ENUMERATOR
			BUTTON_MAX_ENUM
	};

	virtual ~Mouse()
	{
	}

	static bool getConstant(const char *in, Button &out);
	static bool getConstant(Button in, const char *&out);

private:
	typedef StringMap<Button, BUTTON_MAX_ENUM> ButtonMap;
	static const ButtonMap::Entry buttonEntries[];
	static const ButtonMap buttons;
};

} // mouse
} // kivo

#endif // KIVO_MOUSE_MOUSE_H
