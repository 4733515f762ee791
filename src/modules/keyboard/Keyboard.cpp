/*
 * Translates keys to and from their Lua names through one map expanded from the key table, so both
 * lookups share the same rows.
 */
#include "modules/keyboard/Keyboard.h"

namespace kivo
{
namespace keyboard
{

const Keyboard::KeyMap::Entry Keyboard::keyEntries[] = {
#define KIVO_KEY_NAME_ENTRY(id, name, code) {name, Keyboard::KEY_##id},
	KIVO_KEY_TABLE(KIVO_KEY_NAME_ENTRY)
#undef KIVO_KEY_NAME_ENTRY
};

// The size is given in bytes, not in entries.
const Keyboard::KeyMap Keyboard::keys(Keyboard::keyEntries, sizeof(Keyboard::keyEntries));

bool Keyboard::getConstant(const char *in, Key &out)
{
	return keys.find(in, out);
}

bool Keyboard::getConstant(Key in, const char *&out)
{
	return keys.find(in, out);
}

} // keyboard
} // kivo
