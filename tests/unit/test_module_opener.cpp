// Opening a module from its ordered list of backends, and the one rule for
// an embedded script that does not load.

#include "common/Exception.h"
#include "common/Module.h"
#include "common/binding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using namespace kivo;

class Probe : public Module
{
public:
	virtual const char *getName() const { return "kivo.probe"; }
	virtual const char *backend() const = 0;
};

class Device : public Probe
{
public:
	const char *backend() const { return "device"; }
};

class Silent : public Probe
{
public:
	const char *backend() const { return "silent"; }
};

// Fails while being constructed, so its backend() exists just to make the class concrete.
class NoDevice : public Probe
{
public:
	NoDevice() { throw Exception("No device here."); }
	const char *backend() const { return ""; }
};

// Throws something other than kivo's Exception, which the opener has to turn into the text "Out of
// memory."
class NoMemory : public Probe
{
public:
	NoMemory() { throw std::bad_alloc(); }
	const char *backend() const { return ""; }
};

// A maker with nothing to work with here.
Probe *nothingHere()
{
	// Null without an exception means there is nothing to report: the opener moves on and prints
	// nothing.
	return nullptr;
}

// The slot shared by the tests here. luax_takemodule fills it, and the last release is expected to
// empty it, so each test must leave it null for the next.
Probe *instance = nullptr;

// Each list ends with a null entry, which marks where the opener stops.
const Backend<Probe> deviceThenSilent[] = {luax_backend<Probe, Device>, luax_backend<Probe, Silent>, nullptr};
const Backend<Probe> noDeviceThenSilent[] = {luax_backend<Probe, NoDevice>, luax_backend<Probe, Silent>, nullptr};
const Backend<Probe> noDeviceNoMemory[] = {luax_backend<Probe, NoDevice>, luax_backend<Probe, NoMemory>, nullptr};
const Backend<Probe> onlyNoDevice[] = {luax_backend<Probe, NoDevice>, nullptr};
const Backend<Probe> nothingThenSilent[] = {nothingHere, luax_backend<Probe, Silent>, nullptr};
const Backend<Probe> onlyNothing[] = {nothingHere, nullptr};

TEST(ModuleOpener, BackendsAreTriedInOrder)
{
	struct Case
	{
		const char *what;
		const Backend<Probe> *backends;
		const char *made; // the backend made, or null
		const char *printed; // on standard output
		const char *message; // when none was made
	};
	// With several backends each failure is printed, and a general message is returned if none
	// works; with one backend its own failure becomes the message and nothing is printed.
	const Case cases[] = {
		{"the first that works", deviceThenSilent, "device", "", nullptr},
		{"a failure falls back", noDeviceThenSilent, "silent", "No device here.\n", nullptr},
		{"every one fails", noDeviceNoMemory, nullptr, "No device here.\nOut of memory.\n",
			"Could not open any probe module."},
		{"a single backend fails", onlyNoDevice, nullptr, "", "No device here."},
		{"nothing here passes quietly", nothingThenSilent, "silent", "", nullptr},
		{"a single backend has nothing", onlyNothing, nullptr, "", "Could not open the probe module."},
	};
	for (const Case &c : cases)
	{
		char message[Exception::BUFFER_SIZE] = "";
		testing::internal::CaptureStdout();
		Probe *made = luax_takemodule(instance, c.backends, "probe", message);
		EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.what;
		if (c.made == nullptr)
		{
			EXPECT_EQ(made, nullptr) << c.what;
			EXPECT_STREQ(message, c.message) << c.what;
			EXPECT_EQ(instance, nullptr) << c.what;
			continue;
		}
		ASSERT_NE(made, nullptr) << c.what;
		EXPECT_STREQ(made->backend(), c.made) << c.what;
		EXPECT_EQ(instance, made) << c.what;
		// A later state shares the instance rather than making another.
		EXPECT_EQ(luax_takemodule(instance, deviceThenSilent, "probe", message), made) << c.what;
		// One reference comes from making it and one from the second call, so it takes two
		// releases to destroy it and clear instance before the next case.
		EXPECT_EQ(made->getReferenceCount(), 2) << c.what;
		made->release();
		made->release();
		EXPECT_EQ(instance, nullptr) << c.what;
	}
}

TEST(ModuleOpener, OpeningFailureIsALuaError)
{
	lua_State *L = luaL_newstate();
	// lua_pcall turns the error into a return value; raised outside a protected call it would end
	// the process. The lambda captures nothing because Lua takes a plain function pointer.
	lua_pushcfunction(L, [](lua_State *L) -> int {
		return luax_openmodule(L, instance, {nullptr, "probe", MODULE_T, nullptr, nullptr}, onlyNoDevice);
	});
	ASSERT_NE(lua_pcall(L, 0, 0, 0), 0);
	EXPECT_STREQ(lua_tostring(L, -1), "No device here.");
	lua_close(L);
	EXPECT_EQ(instance, nullptr);
}

// Loads the script that is the light userdata argument, under lua_pcall.
int loadScript(lua_State *L)
{
	luax_loadscript(L, *(const EmbeddedScript *) lua_touserdata(L, 1));
	return 1;
}

TEST(EmbeddedScripts, AScriptThatDoesNotLoadIsAnErrorNamingIt)
{
	static const char broken[] = "function f(";
	// The size leaves out the terminating zero: 11 characters here.
	static const EmbeddedText text = {broken, sizeof(broken) - 1};
	static const EmbeddedScript script = {"broken.lua", &text};
	lua_State *L = luaL_newstate();
	ASSERT_NE(lua_cpcall(L, loadScript, (void *) &script), 0);
	// Copied, because the string belongs to the Lua state and goes with lua_close.
	const std::string message = lua_tostring(L, -1);
	EXPECT_EQ(message.find("Could not load broken.lua: "), 0u) << message;
	EXPECT_NE(message.find("[string \"broken.lua\"]:1:"), std::string::npos) << message;
	lua_close(L);
}

TEST(EmbeddedScripts, RunningLeavesTheScriptsResults)
{
	static const char code[] = "return 1, 2";
	static const EmbeddedText text = {code, sizeof(code) - 1};
	static const EmbeddedScript script = {"two.lua", &text};
	lua_State *L = luaL_newstate();
	// Runs outside a protected call, so the script has to succeed. Its 1 and 2 stay on the stack
	// in order, leaving 2 on top.
	luax_runscript(L, script, 2);
	EXPECT_EQ(lua_gettop(L), 2);
	EXPECT_EQ(lua_tointeger(L, -1), 2);
	lua_close(L);
}

} // namespace
