/*
 * Translates between mouse buttons and their Lua names; one map, filled from the header's button
 * table, answers both ways, so "wu" and BUTTON_WHEELUP find each other.
 */
#include "modules/mouse/Mouse.h"

namespace kivo
{
namespace mouse
{

const Mouse::ButtonMap::Entry Mouse::buttonEntries[] = {
#define KIVO_MOUSE_BUTTON_NAME_ENTRY(id, name, number) {name, Mouse::BUTTON_##id},
	KIVO_MOUSE_BUTTON_TABLE(KIVO_MOUSE_BUTTON_NAME_ENTRY)
#undef KIVO_MOUSE_BUTTON_NAME_ENTRY
};

const Mouse::ButtonMap Mouse::buttons(Mouse::buttonEntries, sizeof(Mouse::buttonEntries));

bool Mouse::getConstant(const char *in, Button &out)
{
	return buttons.find(in, out);
}

bool Mouse::getConstant(Button in, const char *&out)
{
	return buttons.find(in, out);
}

} // mouse
} // kivo
