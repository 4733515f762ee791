#ifndef KIVO_THREAD_SDL_THREAD_DATA_H
#define KIVO_THREAD_SDL_THREAD_DATA_H

#include "modules/thread/Message.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kivo
{
namespace thread
{
namespace sdl
{

// A slot name as a Lua function received it: every byte of it (names are
// compared whole, zero bytes included) and their hash, which is computed
// before any lock is taken. The bytes are borrowed.
struct SlotName
{
	SlotName(const char *bytes, size_t length);

	const char *bytes;
	size_t length;
	size_t hash;
};

// The message slots of one thread: a hash table from slot name to message.
// A slot emptied keeps its place and its buffer's memory for the next
// message, until the empty slots outnumber the full ones, when they are
// dropped. Messages go in and out by swapping buffers, so no value is
// copied and no memory is allocated once a slot has been used. The caller
// holds the thread's mutex; messages taken out are emptied (their objects
// released) after it has been unlocked.
class ThreadData
{
public:
	ThreadData() {}
	// Releases every message still in a slot.
	~ThreadData();

	// Whether the slot holds a message.
	bool holds(const SlotName &slot) const;
	// Puts message m (not empty) into the slot; m gets what the slot held
	// (empty when it held nothing). Throws std::bad_alloc (storing nothing,
	// m as it was) when a new slot cannot be made.
	void store(const SlotName &slot, Message &m);
	// Moves the slot's message into out (empty) and empties the slot;
	// false when it held none.
	bool take(const SlotName &slot, Message &out);
	// Copies the slot's message into out, retaining its objects; false when
	// it held none. Throws std::bad_alloc (out empty).
	bool copy(const SlotName &slot, Message &out) const;

	// How many slots hold a message, and how many places the table keeps
	// (full and empty slots).
	size_t getFullCount() const { return full; }
	size_t getSlotCount() const { return used; }

private:
	ThreadData(const ThreadData &) = delete;
	ThreadData &operator=(const ThreadData &) = delete;

	struct Slot
	{
		std::string name;
		size_t hash;
		Message message;
	};

	// The place of the slot's name in table, or of the free place where it
	// would go; table is not empty.
	size_t place(const SlotName &slot) const;
	Slot *find(const SlotName &slot) const;
	// Rebuilds the table with room for at least count slots, keeping only
	// the slots that hold a message when dropEmpty is set.
	void rebuild(size_t count, bool dropEmpty);

	// Open addressing with linear probing; null is a free place. Its size
	// is a power of two, at least twice the slots it holds.
	std::vector<Slot *> table;
	size_t used = 0;
	size_t full = 0;
};

} // sdl
} // thread
} // kivo

#endif // KIVO_THREAD_SDL_THREAD_DATA_H
