#ifndef KIVO_KEYBOARD_KEYBOARD_H
#define KIVO_KEYBOARD_KEYBOARD_H

#include "common/Module.h"
#include "common/StringMap.h"
#include "modules/keyboard/KeyTable.h"

namespace kivo
{
namespace keyboard
{

// Key state and key repeat. Owns the key names that the event module's key
// events carry too.
class Keyboard : public Module
{
public:
	// Numbered 1 to 135 in the order of the key table; 0 is no key.
	enum Key
	{
		KEY_UNKNOWN = 0,
#define KIVO_KEY_ENUMERATOR(id, name, code) KEY_##id,
		KIVO_KEY_TABLE(KIVO_KEY_ENUMERATOR)
#undef KIVO_KEY_ENUMERATOR
			KEY_MAX_ENUM
	};

	// Room for the key names, as large as SDL's key code range.
	static const unsigned int KEY_MAP_SIZE = 512;

	virtual ~Keyboard()
	{
	}

	static bool getConstant(const char *in, Key &out);
	static bool getConstant(Key in, const char *&out);

private:
	typedef StringMap<Key, KEY_MAP_SIZE> KeyMap;
	static const KeyMap::Entry keyEntries[];
	static const KeyMap keys;
};

} // keyboard
} // kivo

#endif // KIVO_KEYBOARD_KEYBOARD_H
