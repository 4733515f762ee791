// The binding layer's guards: which userdata it reads as engine handles,
// finalisers called from Lua, module instances across states and threads,
// integer arguments, and running out of memory on the way to Lua.

#include "common/Object.h"
#include "common/Reference.h"
#include "common/binding.h"
#include "common/rootloader.h"

#include "lua_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace kivo;

// Exercises the binding layer through short Lua scripts and direct C API calls, using objects that
// count their own destructor runs so that a missed or repeated release shows up as a number. The
// fixture opens an engine state over an allocator whose remaining field can be set to 0 to make
// allocations fail and back to -1 to lift the limit. Scripts go through runLua, and the tests
// compare its string with "" for success or with the expected error message. The later tests build
// their own states or threads, because they watch what several of them share.
class Tracked : public Object
{
public:
	explicit Tracked(std::atomic<int> *destroyed)
		: destroyed(destroyed)
	{
	}
	~Tracked() { (*destroyed)++; }

private:
	// Not owned. The counter must outlive the object, and it is atomic because the last release
	// can happen on any thread.
	std::atomic<int> *destroyed;
};

// The reference count of a module opened in a fresh state: 1 unless some
// earlier state left a reference behind.
static int freshModuleCount(const char *module)
{
	lua_State *L = luaL_newstate();
	lua_cpcall(L, luax_openstate, nullptr);
	lua_getglobal(L, "require");
	lua_pushfstring(L, "kivo.%s", module);
	// An unprotected call: an error in require would reach Lua's panic function and end the whole
	// test program.
	lua_call(L, 1, 0);
	lua_getglobal(L, "kivo");
	lua_getfield(L, -1, "_modules");
	lua_getfield(L, -1, module);
	// Read before lua_close, which frees the userdata that holds the Proxy. The cast checks
	// nothing, so the entry has to be a module's userdata.
	int count = ((Proxy *) lua_touserdata(L, -1))->object->getReferenceCount();
	lua_close(L);
	return count;
}

// A Lua state set up as every engine state is, over a failing allocator.
class BindingTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The state keeps the allocator's address. TearDown closes the state before the fixture's
		// members are destroyed, so the pointer stays valid throughout.
		L = lua_newstate(LimitedAllocator::allocate, &allocator);
		ASSERT_EQ(lua_cpcall(L, luax_openstate, nullptr), 0);
		luax_register_type(L, "Thing", nullptr);
		lua_register(L, "newThing", newThing);
		lua_register(L, "checkThing", checkThing);
		lua_register(L, "isThing", isThing);
		lua_register(L, "toThing", toThing);
	}
	void TearDown() override { lua_close(L); }

	std::string run(const char *code) { return runLua(L, code); }

	static int newThing(lua_State *L)
	{
		// The object is passed as a function that makes it, not as a finished object, so that
		// running out of memory in Lua can come before construction.
		luax_pushnew(L, "Thing", OBJECT_T, []() { return new Tracked(&destroyed); });
		return 1;
	}
	static int checkThing(lua_State *L)
	{
		luax_checktype<Tracked>(L, 1, "Thing", OBJECT_T);
		return 0;
	}
	static int isThing(lua_State *L)
	{
		luax_pushboolean(L, luax_istype(L, 1, OBJECT_T));
		return 1;
	}
	static int toThing(lua_State *L)
	{
		// A released handle still passes luax_istype, so the error the finaliser test expects here
		// comes from luax_totype.
		if (luax_istype(L, 1, OBJECT_T))
			luax_totype<Tracked>(L, 1, "Thing", OBJECT_T);
		return 0;
	}

	// Static because Lua's C functions have no fixture instance to reach. It keeps its value from
	// one test to the next, so a test that reads it sets it to 0 first.
	static std::atomic<int> destroyed;
	LimitedAllocator allocator;
	lua_State *L = nullptr;
};

std::atomic<int> BindingTest::destroyed(0);

TEST_F(BindingTest, OtherUserdataAreNeverReadAsHandles)
{
	// A zero-sized proxy, one whose metatable copies every field of an engine
	// metatable, a file handle and a socket: none holds a Proxy.
	ASSERT_EQ(run("mimic = newproxy(true)"
				  " for k, v in pairs(getmetatable(newThing())) do getmetatable(mimic)[k] = v end"
				  " socket = require('socket').tcp()"),
		"");
	struct Case
	{
		const char *value;
		const char *checkError;
	};
	const Case cases[] = {
		{"newproxy()", "Incorrect parameter type: expected Thing"},
		{"newproxy(true)", "Incorrect parameter type: expected Thing"},
		{"mimic", "Incorrect parameter type: expected Thing"},
		{"io.stdout", "Incorrect parameter type: expected Thing"},
		{"socket", "Incorrect parameter type: expected Thing"},
		{"12", "Incorrect parameter type: expected userdata."},
		{"{}", "Incorrect parameter type: expected userdata."},
	};
	for (const Case &c : cases)
	{
		const std::string v = c.value;
		EXPECT_EQ(run(("checkThing(" + v + ")").c_str()), c.checkError) << v;
		EXPECT_EQ(run(("assert(not isThing(" + v + "))").c_str()), "") << v;
		EXPECT_EQ(run(("toThing(" + v + ")").c_str()), "") << v;
		// Borrows the engine's own finaliser for a foreign value, which it must ignore without
		// raising an error.
		EXPECT_EQ(run(("getmetatable(newThing()).__gc(" + v + ")").c_str()), "") << v;
		// The dot call puts the foreign value where self belongs. Only the start of the message is
		// compared, hence position 0.
		EXPECT_EQ(run(("return newThing().typeOf(" + v + ", 'Object')").c_str()).find("bad argument #1"), 0u) << v;
	}
}

TEST_F(BindingTest, FinaliserCalledFromLuaReleasesOnceAndRetiresTheHandle)
{
	destroyed = 0;
	ASSERT_EQ(run("t = newThing() t:__gc()"), "");
	EXPECT_EQ(destroyed, 1);
	EXPECT_EQ(run("t:__gc() getmetatable(t).__gc(t)"), "");
	EXPECT_EQ(destroyed, 1);
	EXPECT_EQ(run("checkThing(t)"), "Attempt to use a released Thing.");
	EXPECT_EQ(run("toThing(t)"), "Attempt to use a released Thing.");
	// What the handle itself knows still answers.
	EXPECT_EQ(run("assert(t:type() == 'Thing' and t:typeOf('Object'))"), "");
	// The collector finalises the userdata once more, after the explicit calls, and the count must
	// still be 1.
	EXPECT_EQ(run("t = nil collectgarbage()"), "");
	EXPECT_EQ(destroyed, 1);
}

TEST_F(BindingTest, ModuleEntriesAreOutOfReachAndAnchored)
{
	ASSERT_EQ(run("require('kivo.timer')"), "");
	ASSERT_EQ(run("entry = kivo._modules.timer"), "");
	EXPECT_NE(run("entry:__gc()"), "");
	// Lua returns the __metatable field in place of the metatable, so false here means that
	// scripts cannot get at the real one.
	EXPECT_EQ(run("assert(getmetatable(entry) == false)"), "");
	EXPECT_EQ(run("getmetatable(newThing()).__gc(entry)"), "");
	// Two collections, since Lua finalises a userdata in one cycle and frees it in a later one.
	// The module must survive without its _modules entry.
	EXPECT_EQ(run("entry = nil kivo._modules = nil collectgarbage() collectgarbage()"), "");
	EXPECT_EQ(run("kivo.timer.step() assert(kivo.timer.getDelta() >= 0)"), "");
}

TEST_F(BindingTest, PushingRunsOutOfMemoryBeforeTheObjectExists)
{
	destroyed = 0;
	// Pushed before the limit is set, because making the function value needs memory too.
	lua_pushcfunction(L, newThing);
	allocator.remaining = 0;
	EXPECT_EQ(lua_pcall(L, 0, 1, 0), LUA_ERRMEM);
	allocator.remaining = -1;
	lua_pop(L, 1);
	lua_gc(L, LUA_GCCOLLECT, 0);
	EXPECT_EQ(destroyed, 0);
}

TEST_F(BindingTest, AnExhaustedEngineAllocatorIsALuaError)
{
	lua_register(L, "newHuge", [](lua_State *L) {
		luax_pushnew(L, "Thing", OBJECT_T, []() -> Tracked * { throw std::bad_alloc(); });
		return 1;
	});
	EXPECT_EQ(run("newHuge()"), "Out of memory.");
	EXPECT_EQ(run("collectgarbage()"), "");
}

// Lua runs out of memory at every step of opening a module in turn: no
// failed opening leaves a reference behind.
TEST(Modules, OpeningWithoutMemoryLeavesNoReference)
{
	bool opened = false;
	// Each round lets one more allocation through, so the failure moves one step further into
	// require until an opening succeeds.
	for (int allowed = 0; !opened && allowed < 2000; allowed++)
	{
		LimitedAllocator allocator;
		lua_State *L = lua_newstate(LimitedAllocator::allocate, &allocator);
		ASSERT_EQ(lua_cpcall(L, luax_openstate, nullptr), 0);
		lua_getglobal(L, "require");
		lua_pushstring(L, "kivo.timer");
		allocator.remaining = allowed;
		opened = lua_pcall(L, 1, 0, 0) == 0;
		allocator.remaining = -1;
		lua_close(L);
		// A reference left by the failed opening would keep the shared instance alive, and the
		// fresh state would then count 2.
		ASSERT_EQ(freshModuleCount("timer"), 1) << "after " << allowed << " allocations";
	}
	EXPECT_TRUE(opened);
}

TEST_F(BindingTest, ReferenceKeepsTheMainStateNotTheCoroutine)
{
	lua_State *co = lua_newthread(L);
	lua_pushstring(co, "kept");
	Reference r(co);
	EXPECT_EQ(r.getL(), L);
	// The stack slot was the coroutine's anchor. Once it is popped, co may be collected and must
	// not be used again.
	lua_pop(L, 1);
	lua_gc(L, LUA_GCCOLLECT, 0);
	r.push();
	EXPECT_STREQ(lua_tostring(L, -1), "kept");
	lua_pop(L, 1);
}

TEST(IntegerArguments, NumbersBecomeIntsOnlyWithinRange)
{
	struct Case
	{
		double number;
		bool fits;
		int value;
	};
	// Fractions are cut towards zero before the range matters, so 2147483647.9 fits as 2147483647
	// while 2147483648.0 does not.
	const Case cases[] = {
		{0, true, 0},
		{2.9, true, 2},
		{-2.9, true, -2},
		{2147483647.0, true, 2147483647},
		{2147483647.9, true, 2147483647},
		{-2147483648.0, true, -2147483647 - 1},
		{-2147483648.9, true, -2147483647 - 1},
		{2147483648.0, false, 0},
		{-2147483649.0, false, 0},
		{1099511627776.0, false, 0},
		{HUGE_VAL, false, 0},
		{-HUGE_VAL, false, 0},
		{NAN, false, 0},
	};
	for (const Case &c : cases)
	{
		int out = 0;
		EXPECT_EQ(luax_numbertoint(c.number, out), c.fits) << c.number;
		EXPECT_EQ(out, c.value) << c.number;
	}
}

TEST_F(BindingTest, IntegerArgumentsOutOfRangeAreErrors)
{
	lua_register(L, "int", [](lua_State *L) {
		// For int(-7.5, 2) this adds -7 and 2 to give -5. A missing or nil second argument counts
		// as 0.
		lua_pushinteger(L, luax_checkint(L, 1) + luax_optint(L, 2, 0));
		return 1;
	});
	EXPECT_EQ(run("assert(int(-7.5, 2) == -5 and int(3) == 3 and int(3, nil) == 3)"), "");
	EXPECT_EQ(run("int(2^40)"), "bad argument #1 to 'int' (number out of range)");
	EXPECT_EQ(run("int(1, -2^31 - 1)"), "bad argument #2 to 'int' (number out of range)");
	EXPECT_EQ(run("int(0/0)"), "bad argument #1 to 'int' (number out of range)");
	EXPECT_EQ(run("int('x')"), "bad argument #1 to 'int' (number expected, got string)");
}

// The release that takes the count to zero deletes exactly once, however
// the retains and releases of several threads interleave.
TEST(Concurrency, RetainAndReleaseFromSeveralThreads)
{
	std::atomic<int> destroyed(0);
	Tracked *object = new Tracked(&destroyed);
	std::vector<std::thread> threads;
	for (int t = 0; t < 8; t++)
	{
		// Taken before the thread starts, so each thread owns a reference for its whole run and
		// gives it back after its loop.
		object->retain();
		threads.emplace_back([object]() {
			for (int i = 0; i < 20000; i++)
			{
				object->retain();
				object->release();
			}
			object->release();
		});
	}
	for (std::thread &t : threads)
		t.join();
	// One from construction, plus eight retained for the threads, minus the eight they released.
	EXPECT_EQ(object->getReferenceCount(), 1);
	EXPECT_EQ(destroyed, 0);
	object->release();
	EXPECT_EQ(destroyed, 1);
}

// A state closed last frees the module; a state opened afterwards gets a new
// one. Several states opening and closing at once share one instance.
TEST(Concurrency, ModulesOpenedAndClosedByStatesOnSeveralThreads)
{
	auto useTimer = []() {
		lua_State *L = luaL_newstate();
		bool ok = lua_cpcall(L, luax_openstate, nullptr) == 0
			&& luaL_dostring(L, "require('kivo.timer') kivo.timer.step() return kivo.timer.getTime()") == 0;
		lua_close(L);
		return ok;
	};
	ASSERT_TRUE(useTimer());
	ASSERT_TRUE(useTimer());

	// The threads only count failures, and the main thread asserts on the total after joining
	// them.
	std::atomic<int> failures(0);
	std::vector<std::thread> threads;
	for (int t = 0; t < 6; t++)
	{
		threads.emplace_back([&]() {
			for (int i = 0; i < 30; i++)
			{
				if (!useTimer())
					failures++;
			}
		});
	}
	for (std::thread &t : threads)
		t.join();
	EXPECT_EQ(failures, 0);
	EXPECT_TRUE(useTimer());
}

TEST(State, OpenStateMakesTheKivoTableAndLoaders)
{
	lua_State *L = luaL_newstate();
	ASSERT_EQ(lua_cpcall(L, luax_openstate, nullptr), 0);
	EXPECT_EQ(luaL_dostring(L,
				  "assert(kivo._version == 70 and package.preload['kivo.graphics']"
				  " and package.preload.kivo and string and io and debug)"),
		0);
	EXPECT_EQ(luax_getmainstate(L), L);
	lua_close(L);
}

} // namespace
