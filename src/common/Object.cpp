/*
 * Implements shared ownership through one atomic count.
 */
#include "common/Object.h"

namespace kivo
{

Object::Object()
	: count(1)
{
}

Object::~Object()
{
}

void Object::retain()
{
	count.fetch_add(1);
}

void Object::release()
{
	// fetch_sub returns the old count, so an old value of 1 deletes.
	if (count.fetch_sub(1) - 1 < 1)
		delete this;
}

int Object::getReferenceCount() const
{
	return count.load();
}

} // kivo
