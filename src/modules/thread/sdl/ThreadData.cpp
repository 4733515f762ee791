/*
 * Finds, fills and empties message slots through one linear probe over the table. Storing and
 * taking swap buffers and keep two counts, slots in the table and slots holding a message, which
 * decide when it is rebuilt. A rebuild moves slots, so a place found before it is no longer valid.
 */
#include "modules/thread/sdl/ThreadData.h"

#include <cstring>
#include <functional>
#include <new>
#include <string_view>

namespace kivo
{
namespace thread
{
namespace sdl
{

// Empty slots are dropped once there are more of them than this and than
// full ones: a game that makes up a slot name for every message does not
// keep a slot for each.
static const size_t KEPT_EMPTY_SLOTS = 32;

SlotName::SlotName(const char *bytes, size_t length)
	: bytes(bytes)
	, length(length)
	, hash(std::hash<std::string_view>()(std::string_view(bytes, length)))
{
}

ThreadData::~ThreadData()
{
	for (Slot *s : table)
		delete s;
}

size_t ThreadData::place(const SlotName &slot) const
{
	const size_t mask = table.size() - 1;
	// Ends because the table is at most half full, so a probe for a missing name meets a null
	// place.
	for (size_t i = slot.hash & mask;; i = (i + 1) & mask)
	{
		const Slot *s = table[i];
		if (s == nullptr
			|| (s->hash == slot.hash && s->name.size() == slot.length
				&& memcmp(s->name.data(), slot.bytes, slot.length) == 0))
			return i;
	}
}

ThreadData::Slot *ThreadData::find(const SlotName &slot) const
{
	if (table.empty())
		return nullptr;
	return table[place(slot)];
}

bool ThreadData::holds(const SlotName &slot) const
{
	const Slot *s = find(slot);
	return s != nullptr && !s->message.empty();
}

void ThreadData::rebuild(size_t count, bool dropEmpty)
{
	size_t size = 8;
	while (size < 2 * count)
		size *= 2;
	// The only allocation comes before the table is touched, so a failure here leaves every slot
	// as it was.
	std::vector<Slot *> rebuilt(size, nullptr);
	std::vector<Slot *> old;
	old.swap(table);
	table.swap(rebuilt);
	used = 0;
	for (Slot *s : old)
	{
		if (s == nullptr)
			continue;
		if (dropEmpty && s->message.empty())
		{
			delete s;
			continue;
		}
		size_t i = s->hash & (size - 1);
		while (table[i] != nullptr)
			i = (i + 1) & (size - 1);
		table[i] = s;
		used++;
	}
}

void ThreadData::store(const SlotName &slot, Message &m)
{
	Slot *s = find(slot);
	if (s == nullptr)
	{
		// With 8 places and 4 slots, a fifth gives 10 > 8 and the table grows to 16.
		if (2 * (used + 1) > table.size())
			rebuild(used + 1, false);
		s = new Slot{std::string(slot.bytes, slot.length), slot.hash, {}};
		table[place(slot)] = s;
		used++;
	}
	if (s->message.empty())
		full++;
	s->message.swap(m);
}

bool ThreadData::take(const SlotName &slot, Message &out)
{
	Slot *s = find(slot);
	if (s == nullptr || s->message.empty())
		return false;
	s->message.swap(out);
	full--;
	const size_t empty = used - full;
	// Taking the last message among 33 slots leaves 33 empty and 0 full, so all are deleted and 8
	// free places remain.
	if (empty > KEPT_EMPTY_SLOTS && empty > full)
	{
		// Out of memory, the empty slots simply stay.
		try
		{
			rebuild(full, true);
		}
		catch (const std::bad_alloc &)
		{
		}
	}
	return true;
}

bool ThreadData::copy(const SlotName &slot, Message &out) const
{
	const Slot *s = find(slot);
	if (s == nullptr || s->message.empty())
		return false;
	out.copy(s->message);
	return true;
}

} // sdl
} // thread
} // kivo
