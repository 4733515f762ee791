#include "modules/thread/w_Message.h"

#include <cstdio>
#include <new>

namespace kivo
{
namespace thread
{

static const char *const EXPECTED = "Expected boolean, number, string, table or userdata";

// Past this many tables the encoder looks tables up in its index instead of
// going through the list.
static const size_t LISTED_TABLES = 16;
// How many bytes of a string key an error message shows (longer names are
// shown as strings, cut there).
static const size_t SHOWN_KEY_BYTES = 32;
// The encoder and the decoder make room on the stack for this many levels of
// tables at a time.
static const int STACK_LEVELS = 8;
// The stack slots a level of tables takes: the encoder's key, value and type
// name; the decoder's table, key, value and the copy for its list of tables.
static const int ENCODER_SLOTS = 3;
static const int DECODER_SLOTS = 4;

static int w_Scratch_gc(lua_State *L)
{
	((Scratch *) lua_touserdata(L, 1))->~Scratch();
	return 0;
}

Scratch *luax_newscratch(lua_State *L)
{
	Scratch *s = new (lua_newuserdata(L, sizeof(Scratch))) Scratch();
	if (luaL_newmetatable(L, "kivo.thread.scratch"))
	{
		lua_pushcfunction(L, w_Scratch_gc);
		lua_setfield(L, -2, "__gc");
	}
	lua_setmetatable(L, -2);
	return s;
}

Scratch *luax_takescratch(lua_State *L, int own)
{
	Scratch *s = (Scratch *) lua_touserdata(L, own);
	if (s->busy)
		return luax_newscratch(L);
	s->busy = true;
	return s;
}

void luax_putscratch(Scratch *s)
{
	s->message.clear();
	s->busy = false;
}

namespace
{

// Where the encoder is: how many tables deep, each of those tables and the
// stack index of the key of the entry being written in each.
struct Encoder
{
	lua_State *L;
	Scratch *s;
	int depth;
	const void *tables[MAX_TABLE_DEPTH + 1];
	int keys[MAX_TABLE_DEPTH + 1];
};

bool isName(const char *s, size_t length)
{
	for (size_t i = 0; i < length; i++)
	{
		const char c = s[i];
		const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
		if (!letter && (i == 0 || c < '0' || c > '9'))
			return false;
	}
	return length > 0;
}

// Appends the path of the entry being written: the key of each table's entry
// from the outermost, as Lua code would index them (enemies[3].ai).
void addPath(luaL_Buffer *b, const Encoder &e)
{
	lua_State *L = e.L;
	for (int d = 1; d <= e.depth; d++)
	{
		const int k = e.keys[d];
		switch (lua_type(L, k))
		{
		case LUA_TSTRING:
		{
			size_t length = 0;
			const char *s = lua_tolstring(L, k, &length);
			if (length <= SHOWN_KEY_BYTES && isName(s, length))
			{
				if (d > 1)
					luaL_addchar(b, '.');
				luaL_addlstring(b, s, length);
				break;
			}
			luaL_addstring(b, "[\"");
			for (size_t i = 0; i < length && i < SHOWN_KEY_BYTES; i++)
			{
				const unsigned char c = (unsigned char) s[i];
				char escaped[8];
				if (c == '"' || c == '\\')
					snprintf(escaped, sizeof(escaped), "\\%c", c);
				else if (c < 32 || c == 127)
					snprintf(escaped, sizeof(escaped), "\\%d", c);
				else
					snprintf(escaped, sizeof(escaped), "%c", c);
				luaL_addstring(b, escaped);
			}
			if (length > SHOWN_KEY_BYTES)
				luaL_addstring(b, "...");
			luaL_addstring(b, "\"]");
			break;
		}
		case LUA_TNUMBER:
		{
			char number[64];
			snprintf(number, sizeof(number), "[" LUA_NUMBER_FMT "]", lua_tonumber(L, k));
			luaL_addstring(b, number);
			break;
		}
		case LUA_TBOOLEAN:
			luaL_addstring(b, lua_toboolean(L, k) ? "[true]" : "[false]");
			break;
		default:
			luaL_addchar(b, '[');
			luaL_addstring(b, luaL_typename(L, k));
			luaL_addchar(b, ']');
			break;
		}
	}
}

// Raises what, followed, inside a table, by " at key " and the path, then by
// end. The scratch, emptied, goes back first, so what the message held so
// far is released at once.
int raise(const Encoder &e, const char *what, const char *end = "")
{
	luaL_Buffer b;
	luaL_buffinit(e.L, &b);
	luaL_addstring(&b, what);
	if (e.depth > 0)
	{
		luaL_addstring(&b, " at key ");
		addPath(&b, e);
	}
	luaL_addstring(&b, end);
	luaL_pushresult(&b);
	luax_putscratch(e.s);
	return lua_error(e.L);
}

// The slot of known where the string at address str is, or the empty slot
// where it goes.
size_t findString(const Scratch &s, const char *str)
{
	size_t slot = (size_t) (((uintptr_t) str >> 3) * 0x9E3779B97F4A7C15ull >> 32) % Scratch::KNOWN_SLOTS;
	while (s.known[slot].s != nullptr && s.known[slot].s != str)
		slot = (slot + 1) % Scratch::KNOWN_SLOTS;
	return slot;
}

void forgetStrings(Scratch &s)
{
	for (uint32_t i = 0; i < s.knownCount; i++)
		s.known[s.knownSlots[i]].s = nullptr;
	s.knownCount = 0;
}

// Pushes and returns the Lua type name of the engine object at idx: what its
// metatable's __tostring answers, or, for an object that arrived in a state
// where its module is not loaded (an empty metatable), the name of its most
// derived type, whose bit is the highest of its flags.
const char *typeName(const Encoder &e, int idx, TypeFlags flags)
{
	lua_State *L = e.L;
	forgetStrings(*e.s);
	if (luaL_callmeta(L, idx, "__tostring"))
	{
		if (lua_type(L, -1) == LUA_TSTRING && lua_objlen(L, -1) <= 255)
			return lua_tostring(L, -1);
		lua_pop(L, 1);
	}
	const char *name = nullptr;
	for (int t = TYPE_MAX_ENUM - 1; t > INVALID_ID && name == nullptr; t--)
	{
		if ((flags & typeBit((Type) t)) != 0 && !types.find((Type) t, name))
			break;
	}
	if (name == nullptr)
		raise(e, EXPECTED);
	lua_pushstring(L, name);
	return lua_tostring(L, -1);
}

void writeObject(Encoder &e, int idx)
{
	lua_State *L = e.L;
	Proxy *p = luax_toproxy(L, idx);
	if (p == nullptr)
		raise(e, EXPECTED);
	const char *name = typeName(e, idx, p->flags);
	if (p->object == nullptr)
	{
		lua_pushfstring(L, "Attempt to use a released %s", name);
		raise(e, lua_tostring(L, -1), ".");
	}
	e.s->message.putObject(p->object, p->flags, name, lua_objlen(L, -1));
	lua_pop(L, 1);
}

// The number of a table written before, or -1.
long findTable(const Scratch &s, const void *table)
{
	if (s.tables.size() <= LISTED_TABLES)
	{
		for (size_t i = 0; i < s.tables.size(); i++)
		{
			if (s.tables[i] == table)
				return (long) i;
		}
		return -1;
	}
	auto found = s.tableNumbers.find(table);
	return found != s.tableNumbers.end() ? (long) found->second : -1;
}

void addTable(Scratch &s, const void *table)
{
	s.tables.push_back(table);
	if (s.tables.size() == LISTED_TABLES + 1)
	{
		for (size_t i = 0; i < s.tables.size(); i++)
			s.tableNumbers.emplace(s.tables[i], (uint32_t) i);
	}
	else if (s.tables.size() > LISTED_TABLES + 1)
		s.tableNumbers.emplace(table, (uint32_t) (s.tables.size() - 1));
}

// Writes a string, as the number of a short string written before when it
// is one. The strings known are those of the tables being written, which
// live until the message is made unless Lua code runs meanwhile; the encoder
// forgets them before it runs any.
void writeString(Encoder &e, const char *str, size_t length)
{
	Scratch &s = *e.s;
	Message &m = s.message;
	if (length > 255)
	{
		m.putString(str, length);
		return;
	}
	const size_t slot = findString(s, str);
	Scratch::KnownString &known = s.known[slot];
	if (known.s != nullptr)
	{
		m.putStringAgain(known.number);
		return;
	}
	const uint32_t number = m.getStringCount();
	m.putString(str, length);
	if (number == m.getStringCount())
		return;
	s.knownSlots[s.knownCount++] = (unsigned char) slot;
	known = Scratch::KnownString{str, number};
}

void writeValue(Encoder &e, int idx, int type);

void writeTable(Encoder &e, int idx)
{
	lua_State *L = e.L;
	const void *table = lua_topointer(L, idx);
	const long earlier = findTable(*e.s, table);
	if (earlier >= 0)
	{
		for (int d = 1; d <= e.depth; d++)
		{
			if (e.tables[d] == table)
				raise(e, "Cannot send a table that contains itself");
		}
		e.s->message.putTableAgain((uint32_t) earlier);
		return;
	}
	if (e.depth == MAX_TABLE_DEPTH)
		raise(e, "Cannot send tables nested more than 64 levels deep");
	if (e.depth % STACK_LEVELS == 0)
		luaL_checkstack(L, ENCODER_SLOTS * STACK_LEVELS, "message tables");
	addTable(*e.s, table);
	e.depth++;
	e.tables[e.depth] = table;
	const size_t sizes = e.s->message.beginTable();
	uint32_t whole = 0, other = 0;
	lua_pushnil(L);
	const int key = lua_gettop(L);
	e.keys[e.depth] = key;
	while (lua_next(L, idx) != 0)
	{
		const int type = lua_type(L, key);
		if (type == LUA_TNUMBER)
		{
			const lua_Number n = lua_tonumber(L, key);
			if (n >= 1 && n <= INT32_MAX && n == (lua_Number) (int32_t) n)
				whole++;
			else
				other++;
			e.s->message.putNumber(n);
		}
		else
		{
			other++;
			writeValue(e, key, type);
		}
		writeValue(e, key + 1, lua_type(L, key + 1));
		lua_pop(L, 1);
	}
	e.s->message.endTable(sizes, whole, other);
	e.depth--;
}

// Writes the value at idx, whose Lua type is type.
void writeValue(Encoder &e, int idx, int type)
{
	lua_State *L = e.L;
	Message &m = e.s->message;
	switch (type)
	{
	case LUA_TBOOLEAN:
		m.putBoolean(lua_toboolean(L, idx) != 0);
		break;
	case LUA_TNUMBER:
		m.putNumber(lua_tonumber(L, idx));
		break;
	case LUA_TSTRING:
	{
		size_t length = 0;
		const char *s = lua_tolstring(L, idx, &length);
		writeString(e, s, length);
		break;
	}
	case LUA_TLIGHTUSERDATA:
		m.putPointer(lua_touserdata(L, idx));
		break;
	case LUA_TUSERDATA:
		writeObject(e, idx);
		break;
	case LUA_TTABLE:
		writeTable(e, idx);
		break;
	default:
		raise(e, EXPECTED);
	}
}

// Where the decoder is: the reader; the stack index of the table of the
// tables made so far, by number from 1 (0 when the message meets no table
// twice); and the stack index of the first of the slots for the numbered
// strings, and how many of them are filled and are to be (0 when the
// message meets no string twice); and how many tables deep it is.
struct Decoder
{
	lua_State *L;
	Message::Reader r;
	int made;
	int count;
	int strings;
	uint32_t stored;
	uint32_t numbered;
	int depth;
};

void pushValue(Decoder &d, Message::Tag t)
{
	lua_State *L = d.L;
	switch (t)
	{
	case Message::FALSE:
	case Message::TRUE:
		lua_pushboolean(L, t == Message::TRUE);
		break;
	case Message::INTEGER:
		lua_pushnumber(L, (lua_Number) d.r.integer());
		break;
	case Message::NUMBER:
		lua_pushnumber(L, d.r.number());
		break;
	case Message::SHORT_STRING:
	case Message::STRING:
	{
		size_t length = 0;
		const char *s = d.r.string(t, length);
		lua_pushlstring(L, s, length);
		if (t == Message::SHORT_STRING && d.stored < d.numbered)
		{
			lua_pushvalue(L, -1);
			lua_replace(L, d.strings + (int) d.stored++);
		}
		break;
	}
	case Message::STRING_AGAIN:
		lua_pushvalue(L, d.strings + d.r.byte());
		break;
	case Message::POINTER:
		lua_pushlightuserdata(L, d.r.pointer());
		break;
	case Message::OBJECT:
	{
		TypeFlags flags = 0;
		const char *name = nullptr;
		uint32_t index = 0;
		Object *object = d.r.object(flags, name, index);
		// The handle exists before it takes the reference, so running out
		// of memory leaves the reference with the message.
		luax_newproxy(L, name, flags)->object = object;
		d.r.adopt(index);
		break;
	}
	case Message::TABLE:
	{
		const uint32_t whole = d.r.count();
		const uint32_t other = d.r.count();
		if (d.depth % STACK_LEVELS == 0)
			luaL_checkstack(L, DECODER_SLOTS * STACK_LEVELS, "message tables");
		d.depth++;
		lua_createtable(L, (int) whole, (int) other);
		if (d.made != 0)
		{
			lua_pushvalue(L, -1);
			lua_rawseti(L, d.made, ++d.count);
		}
		for (uint64_t n = (uint64_t) whole + other; n > 0; n--)
		{
			const Message::Tag key = d.r.tag();
			if (key == Message::INTEGER)
			{
				const int32_t i = d.r.integer();
				pushValue(d, d.r.tag());
				lua_rawseti(L, -2, i);
			}
			else
			{
				pushValue(d, key);
				pushValue(d, d.r.tag());
				lua_rawset(L, -3);
			}
		}
		d.depth--;
		break;
	}
	case Message::TABLE_AGAIN:
		lua_rawgeti(L, d.made, (int) d.r.count() + 1);
		break;
	}
}

} // namespace

Scratch *luax_tomessage(lua_State *L, int idx, Scratch *scratch)
{
	if (idx < 0)
		idx += lua_gettop(L) + 1;
	Scratch &s = *scratch;
	s.message.clear();
	s.tables.clear();
	s.tableNumbers.clear();
	forgetStrings(s);
	Encoder e;
	e.L = L;
	e.s = &s;
	e.depth = 0;
	bool memory = true;
	try
	{
		writeValue(e, idx, lua_type(L, idx));
	}
	catch (const std::bad_alloc &)
	{
		memory = false;
	}
	if (!memory)
		raise(e, "Out of memory.");
	return &s;
}

void luax_pushmessage(lua_State *L, Message &m)
{
	Decoder d{L, Message::Reader(m), 0, 0, 0, 0, 0, 0};
	if (d.r.atEnd())
	{
		lua_pushnil(L);
		return;
	}
	const int top = lua_gettop(L);
	if (m.hasTablesAgain())
	{
		lua_createtable(L, (int) m.getTableCount(), 0);
		d.made = lua_gettop(L);
	}
	if (m.hasStringsAgain())
	{
		d.numbered = m.getStringCount();
		luaL_checkstack(L, (int) d.numbered + 1, "message strings");
		d.strings = lua_gettop(L) + 1;
		lua_settop(L, d.strings + (int) d.numbered - 1);
	}
	pushValue(d, d.r.tag());
	if (lua_gettop(L) > top + 1)
	{
		lua_replace(L, top + 1);
		lua_settop(L, top + 1);
	}
}

} // thread
} // kivo
