// The registry of objects with screen resources, and the graphics
// enumerations' names.
#include "modules/graphics/Graphics.h"
#include "modules/graphics/Volatile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using kivo::graphics::Graphics;
using kivo::graphics::Volatile;

namespace
{

// Records every load and unload in a shared log; load answers as told.
class Recorder : public Volatile
{
public:
	// The log is kept by reference, so it has to outlive the recorder. The tests declare it first,
	// since locals are destroyed in reverse order.
	Recorder(std::vector<std::string> &log, const std::string &name, bool loads = true)
		: log(log)
		, name(name)
		, loads(loads)
	{
	}

	bool loadVolatile() override
	{
		// Logged before answering, so a load that fails still shows up, as "load b" does in
		// LoadingStopsAtTheFirstFailure.
		log.push_back("load " + name);
		return loads;
	}

	void unloadVolatile() override { log.push_back("unload " + name); }

private:
	std::vector<std::string> &log;
	std::string name;
	bool loads;
};

} // namespace

// Unloading runs forward as well, not in reverse: a comes first both times.
TEST(GraphicsVolatile, AllAreVisitedInTheOrderTheyWereMade)
{
	std::vector<std::string> log;
	Recorder a(log, "a");
	Recorder b(log, "b");
	Recorder c(log, "c");
	EXPECT_TRUE(Volatile::loadAll());
	Volatile::unloadAll();
	EXPECT_EQ(log, (std::vector<std::string>{"load a", "load b", "load c", "unload a", "unload b", "unload c"}));
}

// b answers false, so loadAll returns false and c is not asked at all.
TEST(GraphicsVolatile, LoadingStopsAtTheFirstFailure)
{
	std::vector<std::string> log;
	Recorder a(log, "a");
	Recorder b(log, "b", false);
	Recorder c(log, "c");
	EXPECT_FALSE(Volatile::loadAll());
	EXPECT_EQ(log, (std::vector<std::string>{"load a", "load b"}));
}

TEST(GraphicsVolatile, DestroyedObjectsLeaveTheRegistry)
{
	std::vector<std::string> log;
	Recorder a(log, "a");
	{
		Recorder gone(log, "gone");
	}
	auto b = std::make_unique<Recorder>(log, "b");
	Recorder c(log, "c");
	// This one leaves from between a and c, whereas gone was the newest object when it left.
	b.reset();
	Volatile::unloadAll();
	EXPECT_EQ(log, (std::vector<std::string>{"unload a", "unload c"}));
	// Emptied so that the second comparison sees the loads alone.
	log.clear();
	EXPECT_TRUE(Volatile::loadAll());
	EXPECT_EQ(log, (std::vector<std::string>{"load a", "load c"}));
}

TEST(GraphicsConstants, EveryEnumerationNamesItsValues)
{
	struct Case
	{
		const char *name;
		int value;
	};
	// Runs each pair through both directions, then tries names and a value that must be refused.
	// The lookups are auto parameters because each lambda has a type of its own.
	auto check = [](const char *what, const std::vector<Case> &cases, auto byName, auto byValue) {
		for (const Case &c : cases)
		{
			int value = 0;
			EXPECT_TRUE(byName(c.name, value)) << what << " " << c.name;
			EXPECT_EQ(value, c.value) << what << " " << c.name;
			const char *name = nullptr;
			EXPECT_TRUE(byValue(c.value, name)) << what << " " << c.value;
			EXPECT_STREQ(name, c.name) << what;
		}
		int untouched = 99;
		// For DrawMode this differs from a valid name only in its capital letter, so the lookup
		// has to be case-sensitive.
		EXPECT_FALSE(byName("Line", untouched)) << what;
		EXPECT_FALSE(byName("", untouched)) << what;
		EXPECT_EQ(untouched, 99) << what;
		const char *name = nullptr;
		EXPECT_FALSE(byValue(0, name)) << what;
	};

// Expands to two lambdas with a comma between them, which fill the last two parameters of check.
// The type of t and the cast of v tie both lookups to the enumeration T.
#define KIVO_LOOKUPS(T) \
	[](const char *n, int &v) { \
		Graphics::T t; \
		bool ok = Graphics::getConstant(n, t); \
		if (ok) \
			v = t; \
		return ok; \
	}, \
		[](int v, const char *&n) { return Graphics::getConstant((Graphics::T) v, n); }

	check("DrawMode", {{"line", 1}, {"fill", 2}}, KIVO_LOOKUPS(DrawMode));
	check("AlignMode", {{"left", 1}, {"center", 2}, {"right", 3}}, KIVO_LOOKUPS(AlignMode));
	check("BlendMode", {{"alpha", 1}, {"additive", 2}, {"subtractive", 3}, {"multiplicative", 4}},
		KIVO_LOOKUPS(BlendMode));
	check("ColorMode", {{"modulate", 1}, {"replace", 2}}, KIVO_LOOKUPS(ColorMode));
	check("LineStyle", {{"rough", 1}, {"smooth", 2}}, KIVO_LOOKUPS(LineStyle));
	check("PointStyle", {{"rough", 1}, {"smooth", 2}}, KIVO_LOOKUPS(PointStyle));

#undef KIVO_LOOKUPS
}
