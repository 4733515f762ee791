#ifndef KIVO_THREAD_SDL_THREAD_VARIANT_H
#define KIVO_THREAD_SDL_THREAD_VARIANT_H

#include "common/Object.h"
#include "common/types.h"

#include <string>

namespace kivo
{
namespace thread
{
namespace sdl
{

// One message value, made in one Lua state and read in another: a boolean,
// a number, a string, a light userdata or an engine object.
class ThreadVariant : public Object
{
public:
	enum Kind
	{
		BOOLEAN = 1,
		NUMBER,
		STRING,
		LIGHT_USERDATA,
		OBJECT,
	};

	explicit ThreadVariant(bool boolean);
	explicit ThreadVariant(double number);
	// The length bytes at string, zero bytes included.
	ThreadVariant(const char *string, size_t length);
	explicit ThreadVariant(void *pointer);
	// Retains object. typeName is the name of its Lua type (the metatable a
	// receiving state gives it), type that name's number (INVALID_ID when
	// the name is not in the type map).
	ThreadVariant(Object *object, const char *typeName, TypeFlags flags);
	// Releases an object under the collector lock, as finalisers do: the
	// last reference may go on any thread.
	~ThreadVariant();

	Kind getKind() const { return kind; }
	bool getBoolean() const { return boolean; }
	double getNumber() const { return number; }
	const std::string &getString() const { return text; }
	void *getPointer() const { return pointer; }
	Object *getObject() const { return object; }
	// For OBJECT: the Lua type name (in getString), number and flags.
	Type getType() const { return type; }
	TypeFlags getFlags() const { return flags; }

private:
	Kind kind;
	bool boolean = false;
	double number = 0;
	// The string, or for OBJECT the type name.
	std::string text;
	void *pointer = nullptr;
	Object *object = nullptr;
	Type type = INVALID_ID;
	TypeFlags flags = 0;
};

} // sdl
} // thread
} // kivo

#endif // KIVO_THREAD_SDL_THREAD_VARIANT_H
