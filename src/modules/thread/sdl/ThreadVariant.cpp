/*
 * Builds a value of one kind per constructor, leaving the fields of other kinds at their defaults;
 * only an engine object is retained, and the destructor gives that reference back.
 */
#include "modules/thread/sdl/ThreadVariant.h"

#include "common/binding.h"

namespace kivo
{
namespace thread
{
namespace sdl
{

ThreadVariant::ThreadVariant(bool boolean)
	: kind(BOOLEAN)
	, boolean(boolean)
{
}

ThreadVariant::ThreadVariant(double number)
	: kind(NUMBER)
	, number(number)
{
}

ThreadVariant::ThreadVariant(const char *string, size_t length)
	: kind(STRING)
	, text(string, length)
{
}

ThreadVariant::ThreadVariant(void *pointer)
	: kind(LIGHT_USERDATA)
	, pointer(pointer)
{
}

ThreadVariant::ThreadVariant(Object *object, const char *typeName, TypeFlags flags)
	: kind(OBJECT)
	, text(typeName)
	, object(object)
	, flags(flags)
{
	types.find(typeName, type);
	object->retain();
}

ThreadVariant::~ThreadVariant()
{
	// Null for the kinds that hold no object, which have nothing to release.
	if (object != nullptr)
		luax_releaselocked(object);
}

} // sdl
} // thread
} // kivo
