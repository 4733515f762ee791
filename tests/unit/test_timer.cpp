// Frame delta, frame rate and clocks of the timer, driven by a tick source
// and a wall clock the test controls.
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
	EXPECT_DOUBLE_EQ(timer.getTime(), 2.5);
	stepAt(2600);
	EXPECT_DOUBLE_EQ(timer.getTime(), 2.6);
}

// However long the game has run, one millisecond more reads as one
// millisecond more: a frame cap planned on this clock stays as fine after
// days as at the start.
TEST_F(TimerTest, TimeKeepsMillisecondsAfterDaysOfRunning)
{
	const Uint32 day = 86400000u;
	const Uint32 cases[] = {0, 1, 3 * day + 1, 20 * day + 17, 0xFFFFFFFEu};
	for (Uint32 ticks : cases)
	{
		fakeTicks = ticks;
		const double before = timer.getTime();
		fakeTicks = ticks + 1;
		const double after = timer.getTime();
		EXPECT_NEAR(before, ticks / 1000.0, 1e-9) << "at tick " << ticks;
		EXPECT_NEAR(after - before, 0.001, 1e-9) << "at tick " << ticks;
	}
}

namespace
{

timeval fakeClock = {0, 0};

timeval readFakeClock()
{
	return fakeClock;
}

} // namespace

// The seconds of the day keep their microseconds up to the last one before
// midnight, on a clock decades past 1970.
TEST(Timer, MicroTimeKeepsMicrosecondsAllDay)
{
	struct Case
	{
		time_t seconds;
		suseconds_t micro;
		double expected;
	};
	// 1798761600 is a midnight UTC.
	const Case cases[] = {
		{1798761600, 0, 0.0},
		{1798761600, 1, 0.000001},
		{1798761600 + 43200, 500001, 43200.500001},
		{1798761600 + 86399, 999998, 86399.999998},
		{1798761600 + 86399, 999999, 86399.999999},
		{1798761600 + 86400, 0, 0.0},
	};
	Timer timer(SDL_GetTicks, readFakeClock);
	for (const Case &c : cases)
	{
		fakeClock.tv_sec = c.seconds;
		fakeClock.tv_usec = c.micro;
		EXPECT_NEAR(timer.getMicroTime(), c.expected, 1e-8) << c.seconds << " s " << c.micro << " us";
	}
}

TEST(Timer, MicroTimeIsWithinTheDay)
{
	Timer timer;
	float t = timer.getMicroTime();
	EXPECT_GE(t, 0.0f);
	EXPECT_LT(t, 86401.0f);
}
