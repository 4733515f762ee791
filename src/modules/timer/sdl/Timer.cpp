#include "modules/timer/sdl/Timer.h"

#include "common/Exception.h"
#include "modules/event/Session.h"
#include "modules/graphics/sdl/Workbench.h"

#include <cmath>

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
	, frameTime(0.0)
	, frameFpsWindowStart(0.0)
	, paceDue(-1.0)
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
	if (event::Session::get().hasVirtualClock())
	{
		stepFrameClock();
		return;
	}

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

void Timer::stepFrameClock()
{
	event::Session &session = event::Session::get();
	frameCount++;
	lastTicks = nowTicks;
	nowTicks = ticks();
	double delta = session.beginFrame((double) (nowTicks - lastTicks) / 1000.0);
	if (session.isPaced())
		pace(delta);

	frameTime += delta;
	deltaSeconds = (float) delta;
	if (session.getFixedDelta() > 0.0)
		fpsValue = (float) (1.0 / session.getFixedDelta());
	else if (frameTime - frameFpsWindowStart > (double) fpsInterval)
	{
		fpsValue = (float) frameCount / fpsInterval;
		frameFpsWindowStart = frameTime;
		frameCount = 0;
	}
}

void Timer::pace(double delta)
{
	double now = (double) ticks();
	if (paceDue < 0.0)
	{
		// The first frame is shown as soon as it is made.
		paceDue = now;
		return;
	}
	paceDue += delta * 1000.0;
	if (paceDue > now)
		SDL_Delay((Uint32) std::lround(paceDue - now));
	else if (now - paceDue > delta * 1000.0)
		// More than a frame late: the plan starts again from now, so missed
		// frames are not run back to back.
		paceDue = now;
}

void Timer::sleep(int ms)
{
	if (ms > 0 && !event::Session::get().isFast())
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
	if (event::Session::get().hasVirtualClock())
		return frameTime;
	return (double) ticks() / 1000.0;
}

double Timer::getMicroTime() const
{
	// The frames' clock starts at a midnight of its own.
	if (event::Session::get().hasVirtualClock())
		return std::fmod(frameTime, 86400.0);
	const timeval now = clock();
	return (double) (now.tv_sec % 86400) + (double) now.tv_usec / 1000000.0;
}

} // sdl
} // timer
} // kivo
