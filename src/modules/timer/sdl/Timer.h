#ifndef KIVO_TIMER_SDL_TIMER_H
#define KIVO_TIMER_SDL_TIMER_H

#include "common/Module.h"

#include <SDL.h>

#include <sys/time.h>

namespace kivo
{
namespace timer
{
namespace sdl
{

// Frame timing for the main loop: the time between the last two steps, a
// frame rate counted over a window of just over one second, sleeping, and
// two clocks. The clocks are computed in double precision, so they keep
// their last digit however long the game has run.
class Timer : public Module
{
public:
	// Where the millisecond tick count comes from; SDL's counter unless a
	// test hands in its own.
	typedef Uint32 (*TickSource)();
	// Where the wall clock comes from; the system's unless a test hands in
	// its own.
	typedef timeval (*ClockSource)();

	// The system's wall clock (gettimeofday).
	static timeval systemClock();

	explicit Timer(TickSource ticks = SDL_GetTicks, ClockSource clock = systemClock);
	virtual ~Timer();

	const char *getName() const;

	// Marks the start of a frame: updates the delta and, once the window has
	// passed, the frame rate.
	void step();
	// Sleeps ms milliseconds; nothing for 0 or less.
	void sleep(int ms);
	float getDelta() const;
	float getFPS() const;
	// Seconds since the timer subsystem started, in whole milliseconds.
	double getTime() const;
	// Seconds since midnight UTC, with a microsecond fraction.
	double getMicroTime() const;

private:
	Uint32 nowTicks;
	Uint32 lastTicks;
	Uint32 fpsWindowStart;
	float fpsValue;
	float fpsInterval;
	int frameCount;
	float deltaSeconds;
	TickSource ticks;
	ClockSource clock;
};

} // sdl
} // timer
} // kivo

#endif // KIVO_TIMER_SDL_TIMER_H
