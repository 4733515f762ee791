// The pure pieces of the runtime core: constant maps, base64, exceptions,
// reference counts and the binding layer.

#include "common/EnumMap.h"
#include "common/Exception.h"
#include "common/Object.h"
#include "common/Reference.h"
#include "common/StringMap.h"
#include "common/b64.h"
#include "common/binding.h"
#include "common/rootloader.h"

#include "lua_run.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace kivo;

// Values 3 to 8 have no name, and HUGE_VALUE lies well past the four slots of ColorMap. The tests
// use it both as a constant that is out of range and as a marker that a failed lookup must not
// overwrite.
enum Color
{
	RED,
	GREEN,
	BLUE,
	HUGE_VALUE = 9,
	COLOR_MAX
};

typedef StringMap<Color, 4> ColorMap;

const ColorMap::Entry colorEntries[] = {
	{"r", RED},
	{"g", GREEN},
	{"b", BLUE},
};

TEST(StringMap, FindsNamesAndValuesBothWays)
{
	// The second argument is the size of the table in bytes, not its number of entries.
	ColorMap map(colorEntries, sizeof(colorEntries));
	struct Case
	{
		const char *name;
		bool found;
		Color value;
	};
	// Names match whole and by case, so "R" and "rr" miss although "r" is present. A miss expects
	// the marker, not RED, since RED is 0 and could pass for a cleared output.
	const Case cases[] = {
		{"r", true, RED},
		{"g", true, GREEN},
		{"b", true, BLUE},
		{"R", false, HUGE_VALUE},
		{"", false, HUGE_VALUE},
		{"rr", false, HUGE_VALUE},
	};
	for (const Case &c : cases)
	{
		Color out = HUGE_VALUE;
		EXPECT_EQ(map.find(c.name, out), c.found) << c.name;
		EXPECT_EQ(out, c.value) << c.name;
	}

	const char *name = "untouched";
	EXPECT_TRUE(map.find(BLUE, name));
	EXPECT_STREQ(name, "b");
	name = "untouched";
	// 3 is below the map's size but has no entry, 4 is the first value past it and 1000 is far
	// outside. Each must fail without touching name.
	EXPECT_FALSE(map.find((Color) 3, name));
	EXPECT_FALSE(map.find((Color) 4, name));
	EXPECT_FALSE(map.find((Color) 1000, name));
	EXPECT_STREQ(name, "untouched");
}

TEST(StringMap, OutOfRangeValueIsReportedAndFindableByNameOnly)
{
	ColorMap map(colorEntries, sizeof(colorEntries));
	// The report goes to standard output, so capture has to begin before add is called.
	testing::internal::CaptureStdout();
	EXPECT_FALSE(map.add("huge", HUGE_VALUE));
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nConstant huge out of bounds with 9!\n");

	// A false result from add does not mean that nothing was stored: the name still leads to 9,
	// and only the way back from 9 to a name is missing.
	Color out = RED;
	EXPECT_TRUE(map.find("huge", out));
	EXPECT_EQ(out, HUGE_VALUE);
	const char *name = nullptr;
	EXPECT_FALSE(map.find(HUGE_VALUE, name));
}

TEST(StringMap, Djb2MatchesTheReferenceValues)
{
	EXPECT_EQ(ColorMap::djb2(""), 5381u);
	// One round multiplies by 33 and adds the byte: 5381 * 33 + 97 = 177670.
	EXPECT_EQ(ColorMap::djb2("a"), 5381u * 33 + 'a');
	// Wraps around in 32 bits and reads bytes as unsigned.
	unsigned int h = 5381;
	// The fourth round is the first to pass 32 bits, as 5381 * 33^4 is already about 6.4 billion.
	// A signed char would add -1 in each round instead of 255 and give another hash.
	for (int i = 0; i < 7; i++)
		h = h * 33 + 0xff;
	EXPECT_EQ(ColorMap::djb2("\xff\xff\xff\xff\xff\xff\xff"), h);
}

TEST(StringMap, TypeMapHasNoNameForTheUnnamedNumbers)
{
	const char *name = nullptr;
	EXPECT_FALSE(types.find(FONT_FONT_DATA_ID, name));
	EXPECT_FALSE(types.find(GRAPHICS_UNNAMED_DRAWABLE_ID, name));
	EXPECT_FALSE(types.find(TYPE_MAX_ENUM, name));
	EXPECT_TRUE(types.find(MODULE_SOUND_ID, name));
	EXPECT_STREQ(name, "sound");
	// Starts as a different id, so the value checked below can only come from the lookup.
	Type t = INVALID_ID;
	EXPECT_TRUE(types.find("PolygonShape", t));
	EXPECT_EQ(t, PHYSICS_POLYGON_SHAPE_ID);
}

TEST(TypeFlags, IncludeEveryAncestor)
{
	// A type is of a kind when all the bits of that kind are set in its flags. The comparison is
	// with the whole mask, because a nonzero result could come from a bit that both types share
	// through an ancestor.
	EXPECT_EQ(GRAPHICS_IMAGE_T & GRAPHICS_DRAWABLE_T, GRAPHICS_DRAWABLE_T);
	EXPECT_EQ(GRAPHICS_IMAGE_T & OBJECT_T, OBJECT_T);
	EXPECT_EQ(FILESYSTEM_FILE_DATA_T & DATA_T, DATA_T);
	EXPECT_NE(FILESYSTEM_FILE_T & DATA_T, DATA_T);
	EXPECT_EQ(PHYSICS_GEAR_JOINT_T & PHYSICS_JOINT_T, PHYSICS_JOINT_T);
	EXPECT_EQ(MODULE_SOUND_T & MODULE_T, MODULE_T);
	EXPECT_EQ(INVALID_T & OBJECT_T, 0u);
}

enum Button
{
	LEFT = 1,
	RIGHT = 2,
	FAR_AWAY = 20,
};

TEST(EnumMap, MapsBothWaysAndSkipsOutOfRangeSides)
{
	// The size of 8 bounds both sides, each for its own direction of lookup.
	typedef EnumMap<Button, unsigned char, 8> ButtonMap;
	// With {FAR_AWAY, 7}, 20 is too large to look up but 7 is not, so the pair works from 7 to
	// FAR_AWAY only. In {LEFT, 200} it is the 200 that cannot be looked up.
	const ButtonMap::Entry entries[] = {
		{LEFT, 5},
		{RIGHT, 6},
		{FAR_AWAY, 7},
		{LEFT, 200},
	};
	ButtonMap map(entries, sizeof(entries));

	unsigned char u = 0;
	EXPECT_FALSE(map.find(FAR_AWAY, u));
	EXPECT_TRUE(map.find(RIGHT, u));
	EXPECT_EQ(u, 6);

	Button b = LEFT;
	EXPECT_TRUE(map.find((unsigned char) 7, b));
	EXPECT_EQ(b, FAR_AWAY);
	EXPECT_TRUE(map.find((unsigned char) 5, b));
	EXPECT_EQ(b, LEFT);
	// Changed from LEFT so that a failed lookup of 200 that still wrote LEFT would show.
	b = RIGHT;
	EXPECT_FALSE(map.find((unsigned char) 200, b));
	EXPECT_FALSE(map.find((unsigned char) 4, b));
	EXPECT_EQ(b, RIGHT);
}

// The decoder hands over an array that the caller must free with delete[]. The string is built
// from the returned size rather than up to a terminator, so decoded zero bytes survive.
std::string decode(const std::string &text)
{
	int size = -1;
	char *bytes = b64_decode(text.data(), (int) text.size(), size);
	std::string result(bytes, size);
	delete[] bytes;
	return result;
}

TEST(Base64, DecodesAndSkipsBytesOutsideTheAlphabet)
{
	struct Case
	{
		const char *text;
		std::string bytes;
	};
	// Each character carries 6 bits and only full bytes come out. "YWJjZA" has 36 bits, which give
	// 4 bytes with 4 bits dropped; the fifth character of "YWJjZ" has too few for a byte and adds
	// nothing. Padding is skipped like any other foreign byte, even in the middle of the text.
	const Case cases[] = {
		{"", ""},
		{"YWJj", "abc"},
		{"YW\nJj", "abc"},
		{"Y W\r\nJ\tj", "abc"},
		{"YQ==", "a"},
		{"YWI=", "ab"},
		{"YWJjZA", "abcd"},
		{"YWJjZGU", "abcde"},
		{"YWJjZ", "abc"},
		{"+/+/", "\xfb\xff\xbf"},
		{"AAAA", std::string(3, '\0')},
		{"=Y=W=J=j=", "abc"},
	};
	for (const Case &c : cases)
		EXPECT_EQ(decode(c.text), c.bytes) << c.text;
}

TEST(Exception, FormatsAndCutsLongMessages)
{
	Exception short_message("Could not open file %s. Does not exist.", "a.txt");
	EXPECT_STREQ(short_message.what(), "Could not open file a.txt. Does not exist.");

	std::string long_text(300, 'x');
	Exception long_message("%s!", long_text.c_str());
	// The formatted text is 301 characters long and 255 are kept, so the exclamation mark is lost
	// along with the last 45 x's.
	EXPECT_EQ(std::string(long_message.what()), std::string(255, 'x'));

	Exception copy(long_message);
	EXPECT_STREQ(copy.what(), long_message.what());
}

// Reports its destruction through a counter that outlives it, so a test can tell that the object
// is gone without touching freed memory. The int must live longer than the object.
class Counted : public Object
{
public:
	explicit Counted(int *destroyed)
		: destroyed(destroyed)
	{
	}
	~Counted() { (*destroyed)++; }

private:
	int *destroyed;
};

TEST(Object, CountsReferencesAndDeletesAtZero)
{
	int destroyed = 0;
	Counted *o = new Counted(&destroyed);
	// A new object already counts its creator, so it takes one release more than there were
	// retains to delete it.
	EXPECT_EQ(o->getReferenceCount(), 1);
	o->retain();
	EXPECT_EQ(o->getReferenceCount(), 2);
	o->release();
	EXPECT_EQ(o->getReferenceCount(), 1);
	EXPECT_EQ(destroyed, 0);
	o->release();
	EXPECT_EQ(destroyed, 1);
}

// A Lua state with the standard libraries, closed at the end of the test.
class LuaTest : public testing::Test
{
protected:
	void SetUp() override
	{
		L = luaL_newstate();
		luaL_openlibs(L);
	}
	void TearDown() override
	{
		if (L != nullptr)
			lua_close(L);
	}

	// Gives an empty string when the code ran, and the error message when it failed.
	std::string run(const char *code) { return runLua(L, code); }

	lua_State *L = nullptr;
};

TEST_F(LuaTest, ReferenceKeepsAndFreesItsValue)
{
	int top = lua_gettop(L);
	lua_pushstring(L, "kept");
	Reference *r = new Reference(L);
	// The constructor takes the value off the stack, leaving the height as it was before the push.
	EXPECT_EQ(lua_gettop(L), top);
	r->push();
	EXPECT_STREQ(lua_tostring(L, -1), "kept");
	lua_pop(L, 1);
	EXPECT_EQ(r->getL(), L);

	// Holding nil differs from holding nothing: push must still put one value on the stack. The
	// same call also replaces the string held until now.
	lua_pushnil(L);
	r->ref(L);
	r->push();
	EXPECT_TRUE(lua_isnil(L, -1));
	lua_pop(L, 1);

	// The second call, and the destructor after it, find nothing left to free and must do no harm.
	r->unref();
	r->unref();
	delete r;

	Reference empty;
	empty.unref();
	EXPECT_EQ(empty.getL(), nullptr);
}

TEST_F(LuaTest, DestroyedReferenceLetsItsValueBeCollected)
{
	int destroyed = 0;
	luax_register_type(L, "Thing", nullptr);
	// The userdata owns the object's first reference. Once the Reference has taken it off the
	// stack, nothing else keeps it alive, so the first collection tests the Reference alone.
	luax_pushnew(L, "Thing", OBJECT_T, [&]() { return new Counted(&destroyed); });
	Reference *r = new Reference(L);
	lua_gc(L, LUA_GCCOLLECT, 0);
	EXPECT_EQ(destroyed, 0);
	delete r;
	lua_gc(L, LUA_GCCOLLECT, 0);
	EXPECT_EQ(destroyed, 1);
}

// The check raises a Lua error on a mismatch, so true is pushed only for a File.
int checkFile(lua_State *L)
{
	luax_checktype<Object>(L, 1, "File", FILESYSTEM_FILE_T);
	lua_pushboolean(L, 1);
	return 1;
}

// Unlike the check above, this one answers false for a wrong type and raises nothing.
int isData(lua_State *L)
{
	lua_pushboolean(L, luax_istype(L, 1, DATA_T));
	return 1;
}

int optBoolean(lua_State *L)
{
	lua_pushboolean(L, luax_optboolean(L, 1, true));
	return 1;
}

TEST_F(LuaTest, TypeChecksFollowTheFlags)
{
	int destroyed = 0;
	Counted *object = new Counted(&destroyed);
	// A list with only its terminator adds no methods, yet type, typeOf and tostring work below:
	// registering the type supplies them.
	luaL_Reg none[] = {{nullptr, nullptr}};
	luax_register_type(L, "FileData", none);
	luax_pushnew(L, "FileData", FILESYSTEM_FILE_DATA_T, [&]() { return object; });
	lua_setglobal(L, "fd");
	lua_register(L, "checkFile", checkFile);
	lua_register(L, "isData", isData);
	lua_register(L, "optBoolean", optBoolean);

	EXPECT_EQ(run("assert(isData(fd))"), "");
	EXPECT_EQ(run("assert(not isData(1) and not isData('x') and not isData({}) and not isData(nil))"), "");
	// There are two different messages: a userdata with the wrong flags names the expected type,
	// while a value that is no userdata at all is refused earlier.
	EXPECT_EQ(run("checkFile(fd)"), "Incorrect parameter type: expected File");
	EXPECT_EQ(run("checkFile(12)"), "Incorrect parameter type: expected userdata.");
	EXPECT_EQ(run("checkFile({})"), "Incorrect parameter type: expected userdata.");
	EXPECT_EQ(run("assert(fd:type() == 'FileData' and tostring(fd) == 'FileData')"), "");
	EXPECT_EQ(run("assert(fd:typeOf('Data') and fd:typeOf('Object') and not fd:typeOf('File'))"), "");
	EXPECT_EQ(run("assert(not fd:typeOf('Invalid') and not fd:typeOf('nonsense'))"), "");
	// Lua's own truth rules apply, so 0 and 'false' count as true. Nil gives the default, which is
	// true here; only a real false gives false.
	EXPECT_EQ(run("assert(optBoolean(0) and optBoolean('false') and optBoolean(nil))"), "");
	EXPECT_EQ(run("assert(optBoolean(false) == false)"), "");

	EXPECT_EQ(destroyed, 0);
	EXPECT_EQ(run("fd = nil collectgarbage()"), "");
	EXPECT_EQ(destroyed, 1);
}

TEST_F(LuaTest, RetainedUserdataReleasesOnlyItsOwnReference)
{
	int destroyed = 0;
	Counted *object = new Counted(&destroyed);
	luax_register_type(L, "Thing", nullptr);
	// Adds a reference for the userdata and leaves the creator's in place, hence 2. Collecting the
	// userdata takes back just that one, so the object can still be read afterwards. With
	// luax_pushnew the creator's reference would pass to Lua.
	luax_pushretained(L, "Thing", OBJECT_T, object);
	EXPECT_EQ(object->getReferenceCount(), 2);
	lua_pop(L, 1);
	lua_gc(L, LUA_GCCOLLECT, 0);
	EXPECT_EQ(destroyed, 0);
	EXPECT_EQ(object->getReferenceCount(), 1);
	object->release();
	EXPECT_EQ(destroyed, 1);
}

TEST_F(LuaTest, RegistrySearcherAndFunctionErrors)
{
	EXPECT_EQ(run("kivo = nil"), "");
	// These functions raise Lua errors, so each runs inside lua_pcall; outside a protected call
	// the error would end the process.
	lua_pushcfunction(L, [](lua_State *L) { return luax_getregistry(L, (Registry) 3); });
	EXPECT_NE(lua_pcall(L, 0, 0, 0), 0);
	EXPECT_STREQ(lua_tostring(L, -1), "Attempted to use invalid registry.");
	lua_pop(L, 1);

	lua_pushcfunction(L, [](lua_State *L) { return luax_getfunction(L, "graphics", "draw"); });
	EXPECT_NE(lua_pcall(L, 0, 0, 0), 0);
	EXPECT_STREQ(lua_tostring(L, -1), "Could not find global kivo!");
	lua_pop(L, 1);

	// The lookup goes from the global to the module to the function, and the message names the
	// first step that is missing. With an empty graphics table, draw is what fails; audio fails
	// one step sooner.
	EXPECT_EQ(run("kivo = { graphics = {} }"), "");
	lua_pushcfunction(L, [](lua_State *L) { return luax_getfunction(L, "graphics", "draw"); });
	EXPECT_NE(lua_pcall(L, 0, 0, 0), 0);
	EXPECT_STREQ(lua_tostring(L, -1), "Could not find kivo.graphics.draw!");
	lua_pop(L, 1);

	lua_pushcfunction(L, [](lua_State *L) { return luax_getfunction(L, "audio", "play"); });
	EXPECT_NE(lua_pcall(L, 0, 0, 0), 0);
	EXPECT_STREQ(lua_tostring(L, -1), "Could not find kivo.audio!");
	lua_pop(L, 1);

	EXPECT_EQ(run("package.loaders = nil"), "");
	// checkFile only stands in as a function to register; it is never called here.
	lua_pushcfunction(L, [](lua_State *L) { return luax_register_searcher(L, checkFile); });
	EXPECT_NE(lua_pcall(L, 0, 0, 0), 0);
	EXPECT_STREQ(lua_tostring(L, -1), "Can't register searcher: package.loaders table does not exist.");
	lua_pop(L, 1);
}

TEST_F(LuaTest, ArgumentCountChecks)
{
	// Two numbers give a range, while a single one gives a minimum with no upper limit.
	lua_register(L, "between", [](lua_State *L) { return luax_assert_argc(L, 1, 2); });
	lua_register(L, "atLeast", [](lua_State *L) { return luax_assert_argc(L, 2); });
	EXPECT_EQ(run("between(1, 2)"), "");
	EXPECT_EQ(run("between()"), "Incorrect number of arguments. Got [0], expected [1-2]");
	EXPECT_EQ(run("between(1, 2, 3)"), "Incorrect number of arguments. Got [3], expected [1-2]");
	EXPECT_EQ(run("atLeast(1)"), "Incorrect number of arguments. Got [1], expected at least [2]");
}

TEST_F(LuaTest, ConvobjReplacesTheArgumentWithTheResult)
{
	EXPECT_EQ(run("kivo = { m = { f = function(a, b) return a .. (b or '') .. '!' end } }"), "");
	lua_pushstring(L, "a");
	lua_pushstring(L, "b");
	// Calls kivo.m.f with "a" alone, so its b is nil and the result "a!" takes the place of slot
	// 1.
	luax_convobj(L, 1, "m", "f");
	EXPECT_STREQ(lua_tostring(L, 1), "a!");
	// Both indices count from the top as it stands before the call: -2 is "a!" and -1 is "b". The
	// result "a!b!" replaces the first of them, and the second stays where it was.
	const int idxs[] = {-2, -1};
	luax_convobj(L, idxs, 2, "m", "f");
	EXPECT_STREQ(lua_tostring(L, 1), "a!b!");
	EXPECT_STREQ(lua_tostring(L, 2), "b");
	EXPECT_EQ(lua_gettop(L), 2);
}

// A module shared by two Lua states is retained once per state.
TEST(Modules, SharedBetweenStatesCountsEachState)
{
	lua_State *first = luaL_newstate();
	lua_State *second = luaL_newstate();
	for (lua_State *L : {first, second})
	{
		luaL_openlibs(L);
		lua_pushcfunction(L, luaopen_kivo);
		lua_call(L, 0, 0);
		ASSERT_EQ(luaL_dostring(L, "require('kivo.filesystem')"), 0);
	}

	// Reads the count through the proxy that the state keeps in its module table, so it must be
	// called while that state is still open.
	auto count = [](lua_State *L) {
		luaL_dostring(L, "return kivo._modules.filesystem");
		Proxy *p = (Proxy *) lua_touserdata(L, -1);
		int n = p->object->getReferenceCount();
		lua_pop(L, 1);
		return n;
	};
	EXPECT_EQ(count(first), 2);
	// Closing a state collects its userdata, which gives back that state's reference and leaves
	// the second state's.
	lua_close(first);
	EXPECT_EQ(count(second), 1);
	lua_close(second);
}

} // namespace
