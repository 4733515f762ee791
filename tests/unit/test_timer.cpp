// Frame delta and frame rate of the timer, driven by a tick source the test
// controls.
#include "modules/timer/sdl/Timer.h"

#include <gtest/gtest.h>

using kivo::timer::sdl::Timer;

namespace
{

Uint32 fakeTicks = 0;

Uint32 readFakeTicks()
{
	return fakeTicks;
}

class TimerTest : public ::testing::Test
{
protected:
	TimerTest()
		: timer(readFakeTicks)
	{
		fakeTicks = 0;
	}

	void stepAt(Uint32 ticks)
	{
		fakeTicks = ticks;
		timer.step();
	}

	Timer timer;
};

} // namespace

TEST_F(TimerTest, NothingIsMeasuredBeforeTheFirstStep)
{
	fakeTicks = 5000;
	EXPECT_EQ(timer.getDelta(), 0.0f);
	EXPECT_EQ(timer.getFPS(), 0.0f);
}

TEST_F(TimerTest, FirstDeltaIsTheWholeTimeSinceTheTimerStarted)
{
	stepAt(1234);
	EXPECT_FLOAT_EQ(timer.getDelta(), 1.234f);
	stepAt(1250);
	EXPECT_FLOAT_EQ(timer.getDelta(), 0.016f);
}

TEST_F(TimerTest, DeltaSurvivesTheTickCounterWrapping)
{
	stepAt(0xFFFFFFF0u);
	stepAt(0x00000010u);
	EXPECT_FLOAT_EQ(timer.getDelta(), 0.032f);
}

TEST_F(TimerTest, RateFirstChangesOnlyOnceTheWindowIsLongerThanOneSecond)
{
	for (Uint32 t = 10; t <= 1000; t += 10)
	{
		stepAt(t);
		ASSERT_EQ(timer.getFPS(), 0.0f) << "at tick " << t;
	}
	stepAt(1010);
	EXPECT_EQ(timer.getFPS(), 101.0f);
}

// Steps a fixed number of milliseconds apart: the rate each window reports
// is the whole number of steps in a window just over one second long.
TEST_F(TimerTest, RateCountsTheStepsOfEachWindow)
{
	struct Case
	{
		Uint32 interval;
		// Tick of the first and second rate change, and the rates reported.
		Uint32 firstUpdate;
		float firstRate;
		Uint32 secondUpdate;
		float secondRate;
	};
	const Case cases[] = {
		{10, 1010, 101.0f, 2020, 101.0f},
		{16, 1008, 63.0f, 2016, 63.0f},
		{33, 1023, 31.0f, 2046, 31.0f},
		{250, 1250, 5.0f, 2500, 5.0f},
		{600, 1200, 2.0f, 2400, 2.0f},
		{1500, 1500, 1.0f, 3000, 1.0f},
	};
	for (const Case &c : cases)
	{
		Timer t(readFakeTicks);
		float rate = 0.0f;
		for (fakeTicks = c.interval; fakeTicks <= c.secondUpdate; fakeTicks += c.interval)
		{
			t.step();
			float expected = fakeTicks < c.firstUpdate ? 0.0f : c.firstRate;
			if (fakeTicks < c.secondUpdate)
			{
				ASSERT_EQ(t.getFPS(), expected) << "interval " << c.interval << " tick " << fakeTicks;
			}
			rate = t.getFPS();
		}
		EXPECT_EQ(rate, c.secondRate) << "interval " << c.interval;
	}
}

TEST_F(TimerTest, RateFollowsAChangeOfPace)
{
	for (Uint32 t = 20; t <= 1020; t += 20)
		stepAt(t);
	EXPECT_EQ(timer.getFPS(), 51.0f);
	// The next window, from 1020, closes at the first step after 2020.
	for (Uint32 t = 1120; t <= 2020; t += 100)
		stepAt(t);
	EXPECT_EQ(timer.getFPS(), 51.0f);
	stepAt(2120);
	EXPECT_EQ(timer.getFPS(), 11.0f);
}

TEST_F(TimerTest, TimeReadsTheTicksAndIgnoresSteps)
{
	fakeTicks = 2500;
	EXPECT_FLOAT_EQ(timer.getTime(), 2.5f);
	stepAt(2600);
	EXPECT_FLOAT_EQ(timer.getTime(), 2.6f);
}

TEST(Timer, MicroTimeIsWithinTheDay)
{
	Timer timer;
	float t = timer.getMicroTime();
	EXPECT_GE(t, 0.0f);
	EXPECT_LT(t, 86401.0f);
}
