#ifndef KIVO_THREAD_MESSAGE_H
#define KIVO_THREAD_MESSAGE_H

// A message: one value made in one Lua state and read in another, copied
// once into a compact buffer. The buffer is a sequence of items, each a tag
// byte and its payload in the machine's own byte order: numbers inline,
// strings in place (their length, then every byte; a short string met again
// as its number), a table as the count of its entries followed by each key
// and value. Engine objects sit in a list
// beside the bytes, each holding one reference that the message gives up
// under the collector lock (the last reference may go on any thread), and
// the bytes name them by their place in that list. A message is not shared:
// one thread fills it, a slot keeps it, one thread reads it, and handing it
// on swaps buffers, so the memory of a buffer serves message after message.
//
// Writing appends an item; Reader walks the items in the order they were
// written. The writer (the encoder of Lua values) decides what a sequence
// of items means; Reader trusts it and never reads past the end.

#include "common/Object.h"
#include "common/types.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kivo
{
namespace thread
{

class Message
{
public:
	enum Tag : unsigned char
	{
		FALSE = 1,
		TRUE,
		// A number that is a whole 32-bit integer (and not -0), in 4 bytes.
		INTEGER,
		// Any other number, as a double.
		NUMBER,
		// A string of up to 255 bytes: 1 length byte, then the bytes.
		SHORT_STRING,
		// A longer string: 4 length bytes, then the bytes.
		STRING,
		POINTER,
		// An engine object: its place in the object list (4 bytes), its
		// type flags (8), and its Lua type name (1 length byte, then the
		// name and a zero byte).
		OBJECT,
		// A table: its entries with positive whole keys and its other
		// entries (4 bytes each, the sizes a receiving table is made with),
		// then that many keys and values.
		TABLE,
		// A table written earlier in the same message (4 bytes: its number,
		// counting tables from 0 in the order they were written).
		TABLE_AGAIN,
		// A short string written earlier in the same message (1 byte: its
		// number, counting the first NUMBERED_STRINGS short strings from 0
		// in the order they were written).
		STRING_AGAIN,
	};

	// How many short strings of a message have numbers.
	static const uint32_t NUMBERED_STRINGS = 64;

	Message() {}
	// Releases the objects it holds and frees the buffer.
	~Message();

	// Empties the message, releasing its objects; keeps the buffer's memory
	// unless it has grown large.
	void clear();
	bool empty() const { return size == 0; }
	// Exchanges contents with other (cheap: no copying, no references
	// change hands).
	void swap(Message &other);
	// Replaces the contents with a copy of other's, retaining its objects.
	// Throws (leaving this message empty) when out of memory.
	void copy(const Message &other);

	// Writing. Each throws std::bad_alloc when memory runs out (or a string
	// is longer than 4 GiB), and the message then holds what was written
	// before.
	void putBoolean(bool b) { putTag(b ? TRUE : FALSE); }
	void putNumber(double n)
	{
		// Whole numbers in the 32-bit range take 4 bytes; -0 keeps its sign
		// as a double.
		if (n >= INT32_MIN && n <= INT32_MAX && n == (double) (int32_t) n && !(n == 0 && std::signbit(n)))
		{
			unsigned char *at = extend(1 + sizeof(int32_t));
			const int32_t i = (int32_t) n;
			at[0] = INTEGER;
			memcpy(at + 1, &i, sizeof(i));
			return;
		}
		unsigned char *at = extend(1 + sizeof(double));
		at[0] = NUMBER;
		memcpy(at + 1, &n, sizeof(n));
	}
	void putString(const char *s, size_t length);
	void putPointer(void *p);
	// Retains object. name is at most 255 bytes.
	void putObject(Object *object, TypeFlags flags, const char *name, size_t nameLength);
	// Starts a table; returns where its sizes go, for endTable.
	size_t beginTable();
	void endTable(size_t at, uint32_t arrayEntries, uint32_t otherEntries);
	void putTableAgain(uint32_t number);
	// number is below getStringCount().
	void putStringAgain(uint32_t number)
	{
		unsigned char *at = extend(2);
		at[0] = STRING_AGAIN;
		at[1] = (unsigned char) number;
		stringsAgain = true;
	}

	// The number of tables written, and whether one is written twice.
	uint32_t getTableCount() const { return tables; }
	bool hasTablesAgain() const { return tablesAgain; }
	// The number of short strings that have numbers, and whether one of
	// them is written again.
	uint32_t getStringCount() const { return strings; }
	bool hasStringsAgain() const { return stringsAgain; }
	size_t getSize() const { return size; }
	size_t getObjectCount() const { return objects.size(); }

	// Reads the items of a message from the first.
	class Reader
	{
	public:
		explicit Reader(Message &m)
			: m(m)
			, at(0)
		{
		}

		bool atEnd() const { return at >= m.size; }
		Tag tag() { return (Tag) m.bytes[at++]; }
		int32_t integer() { return take<int32_t>(); }
		double number() { return take<double>(); }
		void *pointer() { return take<void *>(); }
		uint32_t count() { return take<uint32_t>(); }
		unsigned char byte() { return m.bytes[at++]; }
		// The bytes of a SHORT_STRING or STRING whose tag was read.
		const char *string(Tag t, size_t &length);
		// The object of an OBJECT whose tag was read, its flags, its type
		// name (zero-terminated) and its place in the message; the
		// message keeps its reference until adopt(index).
		Object *object(TypeFlags &flags, const char *&name, uint32_t &index);
		// Hands the message's reference on the object at index to the
		// caller.
		void adopt(uint32_t index) { m.objects[index] = nullptr; }

	private:
		template <typename T>
		T take()
		{
			T value;
			memcpy(&value, m.bytes + at, sizeof(T));
			at += sizeof(T);
			return value;
		}

		Message &m;
		size_t at;
	};

private:
	Message(const Message &) = delete;
	Message &operator=(const Message &) = delete;

	// Room for n more bytes at the end, which it returns.
	unsigned char *extend(size_t n)
	{
		if (capacity - size < n)
			grow(n);
		unsigned char *at = bytes + size;
		size += n;
		return at;
	}
	void grow(size_t n);
	template <typename T>
	void put(const T &value)
	{
		memcpy(extend(sizeof(T)), &value, sizeof(T));
	}
	void putTag(Tag t) { *extend(1) = t; }
	void releaseObjects();

	unsigned char *bytes = nullptr;
	size_t size = 0;
	size_t capacity = 0;
	// Null where a Reader took the reference.
	std::vector<Object *> objects;
	uint32_t tables = 0;
	bool tablesAgain = false;
	uint32_t strings = 0;
	bool stringsAgain = false;
};

} // thread
} // kivo

#endif // KIVO_THREAD_MESSAGE_H
