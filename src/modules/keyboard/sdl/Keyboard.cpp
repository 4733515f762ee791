/*
 * Translates engine keys to SDL key codes through one table, which serves lookups in both
 * directions, and asks SDL for the state behind them. Key repeat is not cached here: it is set in
 * SDL and read back from it.
 */
#include "modules/keyboard/sdl/Keyboard.h"

namespace kivo
{
namespace keyboard
{
namespace sdl
{

const Keyboard::KeyCodeMap::Entry Keyboard::keyEntries[] = {
#define KIVO_KEY_CODE_ENTRY(id, name, code) {Keyboard::KEY_##id, code},
	KIVO_KEY_TABLE(KIVO_KEY_CODE_ENTRY)
#undef KIVO_KEY_CODE_ENTRY
};

const Keyboard::KeyCodeMap Keyboard::keys(Keyboard::keyEntries, sizeof(Keyboard::keyEntries));

const char *Keyboard::getName() const
{
	return "kivo.keyboard.sdl";
}

bool Keyboard::isDown(Key key) const
{
	SDLKey code;
	// A key that has no SDL code counts as up; code is read only after a successful find.
	if (!keys.find(key, code))
		return false;
	const Uint8 *state = SDL_GetKeyState(nullptr);
	return state[code] == 1;
}

void Keyboard::setKeyRepeat(int delay, int interval) const
{
	// Each default is filled in separately, so (-1, 50) becomes (500, 50). A delay of 0 passes
	// through and turns repeat off.
	if (delay == -1)
		delay = SDL_DEFAULT_REPEAT_DELAY;
	if (interval == -1)
		interval = SDL_DEFAULT_REPEAT_INTERVAL;
	SDL_EnableKeyRepeat(delay, interval);
}

int Keyboard::getKeyRepeatDelay() const
{
	int delay = 0;
	int interval = 0;
	SDL_GetKeyRepeat(&delay, &interval);
	return delay;
}

int Keyboard::getKeyRepeatInterval() const
{
	int delay = 0;
	int interval = 0;
	SDL_GetKeyRepeat(&delay, &interval);
	return interval;
}

bool Keyboard::getConstant(Key in, SDLKey &out)
{
	return keys.find(in, out);
}

bool Keyboard::getConstant(SDLKey in, Key &out)
{
	return keys.find(in, out);
}

} // sdl
} // keyboard
} // kivo
