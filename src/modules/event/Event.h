#ifndef KIVO_EVENT_EVENT_H
#define KIVO_EVENT_EVENT_H

#include "common/Module.h"
#include "common/StringMap.h"
#include "modules/keyboard/Keyboard.h"
#include "modules/mouse/Mouse.h"

namespace kivo
{
namespace event
{

// The queue of input and window events, as short named tuples for Lua.
class Event : public Module
{
public:
	typedef keyboard::Keyboard::Key Key;
	typedef mouse::Mouse::Button Button;

	// Note that "jr" comes before "jp".
	enum Type
	{
		TYPE_INVALID = 0,
		TYPE_KEY_PRESSED,
		TYPE_KEY_RELEASED,
		TYPE_MOUSE_PRESSED,
		TYPE_MOUSE_RELEASED,
		TYPE_JOYSTICK_RELEASED,
		TYPE_JOYSTICK_PRESSED,
		TYPE_FOCUS,
		TYPE_QUIT,
		TYPE_MOUSE_MOVED,
		TYPE_MAX_ENUM
	};

	// One event; which payload member holds depends on the type.
	struct Message
	{
		Type type;
		union
		{
			// "kp" and "kr"; unicode only for "kp".
			struct
			{
				Key key;
				unsigned short unicode;
			} keyboard;
			// "mp" and "mr", in window pixels.
			struct
			{
				Button button;
				int x;
				int y;
			} mouse;
			// "mm": the pointer's new place and how far it moved, in window
			// pixels.
			struct
			{
				int x;
				int y;
				int dx;
				int dy;
			} motion;
			// "jp" and "jr", numbered as SDL numbers them.
			struct
			{
				int index;
				int button;
			} joystick;
			// "f": true when the window gained input focus.
			bool focus;
		};
	};

	virtual ~Event() {}

	static bool getConstant(const char *in, Type &out);
	static bool getConstant(Type in, const char *&out);
	// Key and button names are those of the keyboard and mouse modules.
	static bool getConstant(const char *in, Key &out);
	static bool getConstant(Key in, const char *&out);
	static bool getConstant(const char *in, Button &out);
	static bool getConstant(Button in, const char *&out);

private:
	typedef StringMap<Type, 32> TypeMap;
	static const TypeMap::Entry typeEntries[];
	static const TypeMap types;
};

} // event
} // kivo

#endif // KIVO_EVENT_EVENT_H
