#include "modules/timer/sdl/Timer.h"

#include "common/Exception.h"
#include "modules/graphics/sdl/Workbench.h"

namespace kivo
{
namespace timer
{
namespace sdl
{

timeval Timer::systemClock()
{
	timeval now;
	gettimeofday(&now, nullptr);
	return now;
}

Timer::Timer(TickSource ticks, ClockSource clock)
	: nowTicks(0)
	, lastTicks(0)
	, fpsWindowStart(0)
	, fpsValue(0.0f)
	, fpsInterval(1.0f)
	, frameCount(0)
	, deltaSeconds(0.0f)
	, ticks(ticks)
	, clock(clock)
{
	if (SDL_InitSubSystem(SDL_INIT_TIMER) < 0)
		throw Exception("%s", SDL_GetError());
}

Timer::~Timer()
{
	SDL_QuitSubSystem(SDL_INIT_TIMER);
}

const char *Timer::getName() const
{
	return "kivo.timer.sdl";
}

void Timer::step()
{
	graphics::sdl::Workbench::get().mark(graphics::sdl::PHASE_UPDATE);
	frameCount++;

	lastTicks = nowTicks;
	nowTicks = ticks();

	// Unsigned differences stay right when the tick counter wraps.
	deltaSeconds = (float) (nowTicks - lastTicks) / 1000.0f;

	// The rate is the frames of a window just over fpsInterval long divided
	// by the nominal interval, so it is always a whole number.
	float windowSeconds = (float) (nowTicks - fpsWindowStart) / 1000.0f;
	if (windowSeconds > fpsInterval)
	{
		fpsValue = (float) frameCount / fpsInterval;
		fpsWindowStart = nowTicks;
		frameCount = 0;
	}
}

void Timer::sleep(int ms)
{
	if (ms > 0)
		SDL_Delay((Uint32) ms);
}

float Timer::getDelta() const
{
	return deltaSeconds;
}

float Timer::getFPS() const
{
	return fpsValue;
}

double Timer::getTime() const
{
	return (double) ticks() / 1000.0;
}

double Timer::getMicroTime() const
{
	const timeval now = clock();
	return (double) (now.tv_sec % 86400) + (double) now.tv_usec / 1000000.0;
}

} // sdl
} // timer
} // kivo
