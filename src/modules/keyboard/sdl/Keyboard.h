#ifndef KIVO_KEYBOARD_SDL_KEYBOARD_H
#define KIVO_KEYBOARD_SDL_KEYBOARD_H

#include "common/EnumMap.h"
#include "modules/keyboard/Keyboard.h"

#include <SDL.h>

namespace kivo
{
namespace keyboard
{
namespace sdl
{

// The keyboard through SDL's key state array and key repeat setting.
class Keyboard : public keyboard::Keyboard
{
public:
	virtual ~Keyboard() {}

	const char *getName() const;

	// Whether the key is held, as of the last event pump.
	bool isDown(Key key) const;
	// A delay or interval of -1 stands for SDL's default (500 and 30 ms).
	void setKeyRepeat(int delay, int interval) const;
	int getKeyRepeatDelay() const;
	int getKeyRepeatInterval() const;

	using keyboard::Keyboard::getConstant;

	// Between the engine's keys and SDL's key codes; shared with the event
	// module.
	static bool getConstant(Key in, SDLKey &out);
	static bool getConstant(SDLKey in, Key &out);

private:
	typedef EnumMap<Key, SDLKey, KEY_MAP_SIZE> KeyCodeMap;
	static const KeyCodeMap::Entry keyEntries[];
	static const KeyCodeMap keys;
};

} // sdl
} // keyboard
} // kivo

#endif // KIVO_KEYBOARD_SDL_KEYBOARD_H
