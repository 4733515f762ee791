// The tracker library opened at the first decode: its error names the
// library when it is missing or is not libmodplug, and the real one gives
// every function the decoder calls.
#include "common/Exception.h"
#include "modules/sound/lullaby/ModPlugLibrary.h"

#include <gtest/gtest.h>

#include <string>

using kivo::Exception;
using kivo::sound::lullaby::MOD_PLUG_LIBRARY;
using kivo::sound::lullaby::ModPlugLibrary;

TEST(ModPlugLibrary, RefusalsNameTheLibrary)
{
	const struct
	{
		const char *name;
		const char *reason;
	} cases[] = {
		{"libkivo-no-such-tracker.so.1", "libkivo-no-such-tracker.so.1: cannot open shared object file"},
		// A library that opens but is not the tracker library.
		{"libm.so.6", "it has no ModPlug_Load"},
	};
	for (const auto &c : cases)
	{
		try
		{
			ModPlugLibrary::open(c.name);
			ADD_FAILURE() << c.name << " opened";
		}
		catch (const Exception &e)
		{
			const std::string message = e.what();
			EXPECT_EQ(message.find(std::string("Could not load the tracker library ") + c.name + ": "), 0u) << message;
			EXPECT_NE(message.find(c.reason), std::string::npos) << message;
		}
	}
}

TEST(ModPlugLibrary, OpensEveryFunction)
{
	const ModPlugLibrary &library = ModPlugLibrary::get();
	EXPECT_EQ(&library, &ModPlugLibrary::get());
	const ModPlugLibrary opened = ModPlugLibrary::open(MOD_PLUG_LIBRARY);
	for (const void *function : {(const void *) opened.load, (const void *) opened.unload, (const void *) opened.read,
			 (const void *) opened.seek, (const void *) opened.getLength, (const void *) opened.getSettings,
			 (const void *) opened.setSettings, (const void *) opened.setMasterVolume})
		EXPECT_NE(function, nullptr);
	EXPECT_EQ(opened.load, library.load);
}
