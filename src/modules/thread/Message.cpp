/*
 * Fills, copies and empties messages, and reads back their strings and objects. The put methods
 * append through extend, which calls grow when the buffer is short; beginTable reserves room for a
 * table's counts and endTable fills it in once the entries are known. Object pointers sit in their
 * own list, so code that adds or drops one must keep the reference counts in step.
 */
#include "modules/thread/Message.h"

#include "common/CollectorLock.h"

#include <cstdlib>
#include <new>

namespace kivo
{
namespace thread
{

// A buffer that grew beyond this is given back when it empties: a message
// that was large once keeps no memory for the small ones after it.
static const size_t KEPT_CAPACITY = 64 * 1024;

Message::~Message()
{
	releaseObjects();
	free(bytes);
}

void Message::releaseObjects()
{
	// The lock is taken only if a reference is left; when a Reader has adopted every object, the
	// list is just cleared.
	bool any = false;
	for (Object *o : objects)
		any = any || o != nullptr;
	if (any)
	{
		CollectorLock lock;
		for (Object *o : objects)
		{
			if (o != nullptr)
				o->release();
		}
	}
	objects.clear();
}

void Message::clear()
{
	if (!objects.empty())
		releaseObjects();
	if (capacity > KEPT_CAPACITY)
	{
		free(bytes);
		bytes = nullptr;
		capacity = 0;
	}
	size = 0;
	// A vector's clear keeps its capacity, so swapping with an empty one is what frees the memory.
	// With 8-byte pointers the limit is 8192 entries.
	if (objects.capacity() > KEPT_CAPACITY / sizeof(Object *))
		std::vector<Object *>().swap(objects);
	tables = 0;
	tablesAgain = false;
	strings = 0;
	stringsAgain = false;
}

void Message::swap(Message &other)
{
	std::swap(bytes, other.bytes);
	std::swap(size, other.size);
	std::swap(capacity, other.capacity);
	objects.swap(other.objects);
	std::swap(tables, other.tables);
	std::swap(tablesAgain, other.tablesAgain);
	std::swap(strings, other.strings);
	std::swap(stringsAgain, other.stringsAgain);
}

void Message::copy(const Message &other)
{
	clear();
	// The pointers are copied before any is retained, so when extend throws, clearing the list is
	// enough and no count needs undoing.
	objects.assign(other.objects.begin(), other.objects.end());
	if (other.size > 0)
	{
		try
		{
			memcpy(extend(other.size), other.bytes, other.size);
		}
		catch (...)
		{
			objects.clear();
			throw;
		}
	}
	for (Object *o : objects)
	{
		if (o != nullptr)
			o->retain();
	}
	tables = other.tables;
	tablesAgain = other.tablesAgain;
	strings = other.strings;
	stringsAgain = other.stringsAgain;
}

void Message::grow(size_t n)
{
	// Keeps size + n within a quarter of SIZE_MAX, so the doubling cannot overflow. With capacity
	// 64, size 60 and n 100, wanted goes to 128 (68 free) and then 256.
	if (n > SIZE_MAX / 4 - size)
		throw std::bad_alloc();
	size_t wanted = capacity > 0 ? capacity : 64;
	while (wanted - size < n)
		wanted *= 2;
	void *grown = realloc(bytes, wanted);
	if (grown == nullptr)
		throw std::bad_alloc();
	bytes = (unsigned char *) grown;
	capacity = wanted;
}

void Message::putString(const char *s, size_t length)
{
	if (length <= 255)
	{
		unsigned char *at = extend(2 + length);
		at[0] = SHORT_STRING;
		at[1] = (unsigned char) length;
		memcpy(at + 2, s, length);
		if (strings < NUMBERED_STRINGS)
			strings++;
		return;
	}
	// A string too long for its length field cannot be held either.
	if (length > UINT32_MAX)
		throw std::bad_alloc();
	const uint32_t l = (uint32_t) length;
	unsigned char *at = extend(1 + sizeof(l) + length);
	at[0] = STRING;
	memcpy(at + 1, &l, sizeof(l));
	memcpy(at + 1 + sizeof(l), s, length);
}

void Message::putPointer(void *p)
{
	putTag(POINTER);
	put(p);
}

void Message::putObject(Object *object, TypeFlags flags, const char *name, size_t nameLength)
{
	const uint32_t index = (uint32_t) objects.size();
	objects.push_back(object);
	object->retain();
	putTag(OBJECT);
	put(index);
	put(flags);
	unsigned char *at = extend(1 + nameLength + 1);
	at[0] = (unsigned char) nameLength;
	memcpy(at + 1, name, nameLength);
	at[1 + nameLength] = 0;
}

size_t Message::beginTable()
{
	putTag(TABLE);
	// An offset, not a pointer: entries written before endTable may make grow move the buffer.
	const size_t at = size;
	extend(2 * sizeof(uint32_t));
	tables++;
	return at;
}

void Message::endTable(size_t at, uint32_t arrayEntries, uint32_t otherEntries)
{
	memcpy(bytes + at, &arrayEntries, sizeof(arrayEntries));
	memcpy(bytes + at + sizeof(arrayEntries), &otherEntries, sizeof(otherEntries));
}

void Message::putTableAgain(uint32_t number)
{
	putTag(TABLE_AGAIN);
	put(number);
	tablesAgain = true;
}

const char *Message::Reader::string(Tag t, size_t &length)
{
	if (t == SHORT_STRING)
		length = m.bytes[at++];
	else
		length = count();
	// Points into the message's own buffer with no zero byte added, so use length and copy the
	// bytes before the message changes.
	const char *s = (const char *) m.bytes + at;
	at += length;
	return s;
}

Object *Message::Reader::object(TypeFlags &flags, const char *&name, uint32_t &index)
{
	index = count();
	flags = take<TypeFlags>();
	const size_t length = m.bytes[at++];
	name = (const char *) m.bytes + at;
	at += length + 1;
	return m.objects[index];
}

} // thread
} // kivo
