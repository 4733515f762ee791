// Message slots and the messages in them: the compact encoding of each kind
// of value, the references messages hold on engine objects, slot names
// compared whole, and Lua values copied into messages and back, also when
// the objects travel between Lua states on several threads.
#include "common/binding.h"
#include "common/rootloader.h"
#include "modules/image/sdl/ImageData.h"
#include "modules/thread/Message.h"
#include "modules/thread/sdl/ThreadData.h"
#include "modules/thread/w_Message.h"

#include "lua_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using kivo::thread::Message;
using kivo::thread::sdl::SlotName;
using kivo::thread::sdl::ThreadData;

namespace
{

// An engine object that does nothing.
class Thing : public kivo::Object
{};

TEST(ThreadSlots, NumbersAndStringsTakeTheirCompactForm)
{
	struct Case
	{
		double number;
		Message::Tag tag;
		size_t size;
	};
	const Case numbers[] = {
		{0, Message::INTEGER, 5},
		{-7, Message::INTEGER, 5},
		{2147483647.0, Message::INTEGER, 5},
		{-2147483648.0, Message::INTEGER, 5},
		{2147483648.0, Message::NUMBER, 9},
		{1.5, Message::NUMBER, 9},
		{-0.0, Message::NUMBER, 9},
		{INFINITY, Message::NUMBER, 9},
		{NAN, Message::NUMBER, 9},
	};
	for (const Case &c : numbers)
	{
		Message m;
		m.putNumber(c.number);
		EXPECT_EQ(m.getSize(), c.size) << c.number;
		Message::Reader r(m);
		ASSERT_EQ(r.tag(), c.tag) << c.number;
		const double back = c.tag == Message::INTEGER ? r.integer() : r.number();
		EXPECT_TRUE(back == c.number || (std::isnan(back) && std::isnan(c.number))) << c.number;
		EXPECT_EQ(std::signbit(back), std::signbit(c.number)) << c.number;
		EXPECT_TRUE(r.atEnd());
	}

	const std::string strings[] = {
		"", "007", std::string("a\0b", 3), std::string(255, 'x'), std::string(256, 'y'), std::string(100000, 'z')};
	for (const std::string &s : strings)
	{
		Message m;
		m.putString(s.data(), s.size());
		const bool shortForm = s.size() <= 255;
		EXPECT_EQ(m.getSize(), (shortForm ? 2 : 5) + s.size());
		Message::Reader r(m);
		const Message::Tag t = r.tag();
		EXPECT_EQ(t, shortForm ? Message::SHORT_STRING : Message::STRING);
		size_t length = 0;
		const char *bytes = r.string(t, length);
		EXPECT_EQ(std::string(bytes, length), s);
		EXPECT_TRUE(r.atEnd());
	}
}

TEST(ThreadSlots, MessagesHoldOneReferenceOnEachObject)
{
	Thing *thing = new Thing();
	{
		Message m;
		m.putObject(thing, kivo::OBJECT_T, "Thing", 5);
		m.putObject(thing, kivo::OBJECT_T, "Thing", 5);
		EXPECT_EQ(thing->getReferenceCount(), 3);

		Message copy;
		copy.copy(m);
		EXPECT_EQ(thing->getReferenceCount(), 5);
		copy.clear();
		EXPECT_EQ(thing->getReferenceCount(), 3);
		EXPECT_TRUE(copy.empty());

		// Swapping moves the references with the bytes.
		Message other;
		other.swap(m);
		EXPECT_TRUE(m.empty());
		EXPECT_EQ(thing->getReferenceCount(), 3);

		// A reader that adopts an object takes its reference over.
		Message::Reader r(other);
		ASSERT_EQ(r.tag(), Message::OBJECT);
		kivo::TypeFlags flags = 0;
		const char *name = nullptr;
		uint32_t index = 0;
		EXPECT_EQ(r.object(flags, name, index), thing);
		EXPECT_EQ(flags, kivo::OBJECT_T);
		EXPECT_STREQ(name, "Thing");
		r.adopt(index);
		thing->release();
		EXPECT_EQ(thing->getReferenceCount(), 2);
	}
	EXPECT_EQ(thing->getReferenceCount(), 1);
	thing->release();
}

TEST(ThreadSlots, SlotNamesAreComparedWhole)
{
	const std::string names[] = {
		"a", std::string("a\0one", 5), std::string("a\0two", 5), std::string("a\0", 2), "", "b"};
	ThreadData data;
	for (size_t i = 0; i < sizeof(names) / sizeof(names[0]); i++)
	{
		Message m;
		m.putNumber((double) i);
		data.store(SlotName(names[i].data(), names[i].size()), m);
		EXPECT_TRUE(m.empty());
	}
	EXPECT_EQ(data.getFullCount(), 6u);
	for (size_t i = 0; i < sizeof(names) / sizeof(names[0]); i++)
	{
		const SlotName slot(names[i].data(), names[i].size());
		Message out;
		ASSERT_TRUE(data.copy(slot, out));
		out.clear();
		ASSERT_TRUE(data.take(slot, out)) << i;
		Message::Reader r(out);
		EXPECT_EQ(r.tag(), Message::INTEGER);
		EXPECT_EQ(r.integer(), (int32_t) i);
		EXPECT_FALSE(data.holds(slot));
		out.clear();
		EXPECT_FALSE(data.take(slot, out));
	}

	// Storing into a full slot hands back what it held.
	const SlotName slot("x", 1);
	Message first, second;
	first.putBoolean(true);
	second.putBoolean(false);
	data.store(slot, first);
	data.store(slot, second);
	Message::Reader replaced(second);
	EXPECT_EQ(replaced.tag(), Message::TRUE);
}

TEST(ThreadSlots, EmptySlotsDoNotAccumulate)
{
	ThreadData data;
	for (int i = 0; i < 10000; i++)
	{
		const std::string name = "reply" + std::to_string(i);
		const SlotName slot(name.data(), name.size());
		Message m;
		m.putNumber(i);
		data.store(slot, m);
		m.clear();
		ASSERT_TRUE(data.take(slot, m));
	}
	EXPECT_EQ(data.getFullCount(), 0u);
	EXPECT_LE(data.getSlotCount(), 64u);
}

// Copies the value of expression into a message in one state and pushes it
// in another, where check (an expression over v) must hold.
void expectArrives(const char *expression, const char *check)
{
	lua_State *from = luaL_newstate();
	lua_State *to = luaL_newstate();
	luaL_openlibs(from);
	luaL_openlibs(to);
	std::string code = std::string("return ") + expression;
	ASSERT_EQ(luaL_dostring(from, code.c_str()), 0) << lua_tostring(from, -1);
	kivo::thread::Scratch *s = kivo::thread::luax_newscratch(from);
	kivo::thread::luax_tomessage(from, -2, s);
	kivo::thread::luax_pushmessage(to, s->message);
	lua_setglobal(to, "v");
	code = std::string("return ") + check;
	ASSERT_EQ(luaL_dostring(to, code.c_str()), 0) << lua_tostring(to, -1);
	EXPECT_TRUE(lua_toboolean(to, -1)) << expression << " -> " << check;
	lua_close(from);
	lua_close(to);
}

TEST(ThreadSlots, LuaValuesArriveEqual)
{
	const char *const cases[][2] = {
		{"true", "v == true"},
		{"-2^31", "v == -2^31"},
		{"2^53", "v == 2^53"},
		{"'007'", "v == '007'"},
		{"'a\\0b'", "v == 'a\\0b'"},
		{"{}", "next(v) == nil"},
		{"{1, 2, 3, n = 3}", "#v == 3 and v[3] == 3 and v.n == 3"},
		{"{[1.5] = 'f', [-1] = 'n', [true] = 't', [2^40] = 'b'}",
			"v[1.5] == 'f' and v[-1] == 'n' and v[true] == 't' and v[2^40] == 'b'"},
		{"{[{1}] = {2}}", "next(v)[1] == 1 and select(2, next(v))[1] == 2"},
		{"(function() local s = {} return {s, s, {s}} end)()", "rawequal(v[1], v[2]) and rawequal(v[3][1], v[1])"},
		{"(function() local t = {} for i = 1, 100 do t[i] = {i} end t[101] = t[50] return t end)()",
			"rawequal(v[101], v[50]) and v[100][1] == 100"},
		{"setmetatable({x = 1}, {__index = function() return 2 end})",
			"v.x == 1 and v.y == nil and getmetatable(v) == nil"},
		{"(function() local t = {} for i = 1, 10 do t[i] = {name = 'orc', kind = 'k' .. i % 3} end return t end)()",
			"v[10].name == 'orc' and v[10].kind == 'k1' and v[3].kind == 'k0' and v[1].orc == nil"},
		{"{a = 'a', b = {a = 'b', b = 'a'}, ['a'] = 'a'}", "v.a == 'a' and v.b.a == 'b' and v.b.b == 'a'"},
		{"(function() local t = {} for i = 1, 100 do t[i] = 's' .. i end"
		 " for i = 101, 300 do t[i] = t[i - 100] end return t end)()",
			"(function() for i = 1, 300 do if v[i] ~= 's' .. (i - 1) % 100 + 1 then return false end end"
			" return #v == 300 end)()"},
	};
	for (const auto &c : cases)
		expectArrives(c[0], c[1]);
}

TEST(ThreadSlots, TablesAreWrittenOnce)
{
	// {1, 2, x = true}: the table's tag and sizes, then each key and value.
	lua_State *L = luaL_newstate();
	ASSERT_EQ(luaL_dostring(L, "return {1, 2, x = true}"), 0);
	kivo::thread::Scratch *s = kivo::thread::luax_newscratch(L);
	kivo::thread::luax_tomessage(L, -2, s);
	EXPECT_EQ(s->message.getSize(), 9u + 2 * (5 + 5) + (3 + 1));
	EXPECT_EQ(s->message.getTableCount(), 1u);
	EXPECT_FALSE(s->message.hasTablesAgain());
	Message::Reader r(s->message);
	ASSERT_EQ(r.tag(), Message::TABLE);
	EXPECT_EQ(r.count(), 2u);
	EXPECT_EQ(r.count(), 1u);
	lua_close(L);
}

TEST(ThreadSlots, StringsMetAgainAreWrittenAsTheirNumbers)
{
	// {{x = 1}, {x = 2}}: the second "x" takes 2 bytes.
	lua_State *L = luaL_newstate();
	ASSERT_EQ(luaL_dostring(L, "return {{x = 1}, {x = 2}}"), 0);
	kivo::thread::Scratch *s = kivo::thread::luax_newscratch(L);
	kivo::thread::luax_tomessage(L, -2, s);
	EXPECT_EQ(s->message.getSize(), 9u + (5 + 9 + 3 + 5) + (5 + 9 + 2 + 5));
	EXPECT_EQ(s->message.getStringCount(), 1u);
	EXPECT_TRUE(s->message.hasStringsAgain());

	// The next message numbers its strings afresh.
	ASSERT_EQ(luaL_dostring(L, "return {'y', 'x'}"), 0);
	kivo::thread::luax_tomessage(L, -1, s);
	EXPECT_EQ(s->message.getStringCount(), 2u);
	EXPECT_FALSE(s->message.hasStringsAgain());
	lua_close(L);
}

// A state that runs out of memory while it unpacks a message, wherever that
// happens, loses no reference: the objects not yet handed to handles stay
// with the message, and the handles made release theirs.
TEST(ThreadSlots, RunningOutOfMemoryWhileUnpackingLosesNoReference)
{
	Thing *thing = new Thing();
	lua_State *from = luaL_newstate();
	lua_createtable(from, 8, 0);
	for (int i = 1; i <= 8; i++)
	{
		lua_createtable(from, 0, 1);
		kivo::luax_pushretained(from, "Thing", kivo::OBJECT_T, thing);
		lua_setfield(from, -2, "thing");
		lua_rawseti(from, -2, i);
	}
	kivo::thread::Scratch *s = kivo::thread::luax_newscratch(from);
	kivo::thread::luax_tomessage(from, -2, s);
	// The scratch's userdata stays; the handles go.
	lua_remove(from, -2);
	lua_gc(from, LUA_GCCOLLECT, 0);
	EXPECT_EQ(thing->getReferenceCount(), 9);

	bool unpacked = false;
	for (int allowed = 0; !unpacked; allowed++)
	{
		Message m;
		m.copy(s->message);
		LimitedAllocator limit;
		lua_State *L = lua_newstate(LimitedAllocator::allocate, &limit);
		ASSERT_NE(L, nullptr);
		limit.remaining = allowed;
		unpacked = lua_cpcall(
					   L,
					   [](lua_State *L) {
						   kivo::thread::luax_pushmessage(L, *(Message *) lua_touserdata(L, 1));
						   return 0;
					   },
					   &m)
			== 0;
		limit.remaining = -1;
		lua_close(L);
		m.clear();
		EXPECT_EQ(thing->getReferenceCount(), 9) << allowed;
	}
	lua_close(from);
	EXPECT_EQ(thing->getReferenceCount(), 1);
	thing->release();
}

// Runs code in L, failing the test with the error.
void expectRuns(lua_State *L, const char *code)
{
	if (luaL_dostring(L, code) != 0)
	{
		ADD_FAILURE() << lua_tostring(L, -1);
		lua_pop(L, 1);
	}
}

// Four workers pass one image data back and forth with the main state a
// thousand times each; afterwards only the test's own reference is left on
// it, and the workers' and main's references on the image module are gone.
TEST(ThreadSlots, ObjectsSentBetweenStatesAreReleasedExactly)
{
	lua_State *L = luaL_newstate();
	ASSERT_EQ(lua_cpcall(L, kivo::luax_openstate, nullptr), 0);
	expectRuns(L, "require('kivo.filesystem'); require('kivo.image'); require('kivo.thread')");

	kivo::image::sdl::ImageData *data = new kivo::image::sdl::ImageData(2, 2);
	kivo::luax_pushretained(L, "ImageData", kivo::IMAGE_IMAGE_DATA_T, data);
	lua_setglobal(L, "shared");
	lua_getglobal(L, "kivo");
	lua_getfield(L, -1, "_modules");
	lua_getfield(L, -1, "image");
	kivo::Object *imageModule = ((kivo::Proxy *) lua_touserdata(L, -1))->object;
	lua_pop(L, 3);
	const int moduleCount = imageModule->getReferenceCount();

	expectRuns(L,
		"local code = kivo.filesystem.newFileData([[\n"
		"  require('kivo.image')\n"
		"  local self, main = kivo.thread.getThread(), kivo.thread.getThread('main')\n"
		"  local slot = self:demand('slot')\n"
		"  for i = 1, 1000 do\n"
		"    local d = self:demand('in')\n"
		"    assert(d:type() == 'ImageData' and d:getWidth() == 2)\n"
		"    main:send(slot, d)\n"
		"  end\n"
		"]], 'worker.lua')\n"
		"workers = {}\n"
		"for w = 1, 4 do\n"
		"  workers[w] = kivo.thread.newThread('leak' .. w, code)\n"
		"  workers[w]:start()\n"
		"  workers[w]:send('slot', 'back' .. w)\n"
		"end\n"
		"local main = kivo.thread.getThread()\n"
		"for i = 1, 1000 do\n"
		"  for w = 1, 4 do\n"
		"    workers[w]:send('in', shared)\n"
		"    assert(main:demand('back' .. w):getWidth() == 2)\n"
		"  end\n"
		"end\n"
		"for w = 1, 4 do\n"
		"  workers[w]:wait()\n"
		"  assert(workers[w]:receive('error') == nil)\n"
		"end\n"
		"workers, shared = nil, nil\n"
		"collectgarbage(); collectgarbage()\n"
		"assert(kivo.thread.getThread('leak1') == nil)");

	EXPECT_EQ(data->getReferenceCount(), 1);
	EXPECT_EQ(imageModule->getReferenceCount(), moduleCount);
	lua_close(L);
	data->release();
}

} // namespace
