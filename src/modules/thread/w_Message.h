#ifndef KIVO_THREAD_W_MESSAGE_H
#define KIVO_THREAD_W_MESSAGE_H

// Lua values to messages and back. A message carries a boolean, a number, a
// string (every byte, and a string still when it reads as a number), a light
// userdata, an engine object (retained; it arrives as a new handle on the
// same object) or a table of those and of tables, nested up to
// MAX_TABLE_DEPTH levels (the table sent is the first). A table's own
// entries are copied, its metatable is not; a table met twice in one
// message arrives as one table met twice, while a table inside itself is
// refused. Anything else (nil, a function, a coroutine, another library's
// userdata, a released object) raises a Lua error that names where it lies
// in the tables, after the scratch, emptied, went back.
//
// Each Lua state keeps a spare message (a scratch) that the thread methods
// hold as an upvalue, so a message's buffer is made once and reused. While
// a call uses it, it is busy, and a call made meanwhile (by a finaliser that
// sends) gets a new one; a Lua error raised while it is busy loses nothing,
// as the userdata holding it releases what it holds when it goes. The
// encoder gives it back before raising its own errors.

#include "common/binding.h"
#include "modules/thread/Message.h"

#include <unordered_map>
#include <vector>

namespace kivo
{
namespace thread
{

const int MAX_TABLE_DEPTH = 64;

// A message and what the encoder needs beside it: the tables written so far,
// by number, and, for messages with many tables, an index of them; and the
// numbered short strings written so far, found by the address of the Lua
// string (the same for equal strings of one state, and not another's while
// the string lives) in a table with room for twice as many.
struct Scratch
{
	struct KnownString
	{
		const char *s;
		uint32_t number;
	};
	static const size_t KNOWN_SLOTS = 2 * Message::NUMBERED_STRINGS;

	Message message;
	std::vector<const void *> tables;
	std::unordered_map<const void *, uint32_t> tableNumbers;
	KnownString known[KNOWN_SLOTS] = {};
	// The slots of known in use, so that emptying them is quick.
	unsigned char knownSlots[Message::NUMBERED_STRINGS] = {};
	uint32_t knownCount = 0;
	bool busy = false;
};

// Pushes a userdata holding a new scratch, and returns the scratch.
Scratch *luax_newscratch(lua_State *L);
// The scratch of the userdata at own, marked busy, or, when it is busy, a
// new one pushed on the stack.
Scratch *luax_takescratch(lua_State *L, int own);
// Empties s and marks it free.
void luax_putscratch(Scratch *s);

// Copies the value at idx into s's message (emptied first); returns s.
Scratch *luax_tomessage(lua_State *L, int idx, Scratch *s);
// Pushes the value m holds (nil when it is empty), handing the message's
// references on objects to the handles made for them.
void luax_pushmessage(lua_State *L, Message &m);

} // thread
} // kivo

#endif // KIVO_THREAD_W_MESSAGE_H
