/*
 * Translates hat positions to and from their Lua names through one map, expanded from the hat
 * table so that both directions share the same rows.
 */
#include "modules/joystick/Joystick.h"

namespace kivo
{
namespace joystick
{

const Joystick::HatMap::Entry Joystick::hatEntries[] = {
#define KIVO_JOYSTICK_HAT_NAME_ENTRY(id, name, value) {name, Joystick::HAT_##id},
	KIVO_JOYSTICK_HAT_TABLE(KIVO_JOYSTICK_HAT_NAME_ENTRY)
#undef KIVO_JOYSTICK_HAT_NAME_ENTRY
};

// The size is given in bytes, not in entries.
const Joystick::HatMap Joystick::hats(Joystick::hatEntries, sizeof(Joystick::hatEntries));

bool Joystick::getConstant(const char *in, Hat &out)
{
	return hats.find(in, out);
}

bool Joystick::getConstant(Hat in, const char *&out)
{
	return hats.find(in, out);
}

} // joystick
} // kivo
