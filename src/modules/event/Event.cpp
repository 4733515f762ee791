/*
 * Translates event types, keys and mouse buttons to and from their names. Event types use the
 * table here; keys and buttons are passed on to their own modules.
 */
#include "modules/event/Event.h"

namespace kivo
{
namespace event
{

// Recordings start their event lines with these names, so renaming one makes existing recordings
// unreadable.
const Event::TypeMap::Entry Event::typeEntries[] = {
	{"kp", Event::TYPE_KEY_PRESSED},
	{"kr", Event::TYPE_KEY_RELEASED},
	{"mp", Event::TYPE_MOUSE_PRESSED},
	{"mr", Event::TYPE_MOUSE_RELEASED},
	{"jr", Event::TYPE_JOYSTICK_RELEASED},
	{"jp", Event::TYPE_JOYSTICK_PRESSED},
	{"f", Event::TYPE_FOCUS},
	{"q", Event::TYPE_QUIT},
	{"mm", Event::TYPE_MOUSE_MOVED},
};

// The size passed is in bytes, not entries.
const Event::TypeMap Event::types(Event::typeEntries, sizeof(Event::typeEntries));

bool Event::getConstant(const char *in, Type &out)
{
	return types.find(in, out);
}

bool Event::getConstant(Type in, const char *&out)
{
	return types.find(in, out);
}

bool Event::getConstant(const char *in, Key &out)
{
	return keyboard::Keyboard::getConstant(in, out);
}

bool Event::getConstant(Key in, const char *&out)
{
	return keyboard::Keyboard::getConstant(in, out);
}

bool Event::getConstant(const char *in, Button &out)
{
	return mouse::Mouse::getConstant(in, out);
}

bool Event::getConstant(Button in, const char *&out)
{
	return mouse::Mouse::getConstant(in, out);
}

} // event
} // kivo
