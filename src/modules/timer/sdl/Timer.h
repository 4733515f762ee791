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
// When the run has a fixed dt or is recorded or replayed (event::Session),
// the clock is the frames' own: each step adds the frame's dt, both clocks
// read the sum (constant through a frame), and the rate is 1 / dt for a
// fixed dt, else counted as usual over the frames' time; so a replay reads
// the very times its recording read. A fixed or replayed dt is also kept in
// real time, one frame a dt, unless the run is --fast, which never sleeps.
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
	// Sleeps ms milliseconds; nothing for 0 or less, or in a --fast run.
	void sleep(int ms);
	float getDelta() const;
	float getFPS() const;
	// Seconds since the timer subsystem started, in whole milliseconds (or
	// the frames' clock).
	double getTime() const;
	// Seconds since midnight UTC, with a microsecond fraction (or the
	// frames' clock).
	double getMicroTime() const;

private:
	// step with the frames' own clock.
	void stepFrameClock();
	// Waits until the frame of delta seconds begun last is over in real
	// time.
	void pace(double delta);

	Uint32 nowTicks;
	Uint32 lastTicks;
	Uint32 fpsWindowStart;
	float fpsValue;
	float fpsInterval;
	int frameCount;
	float deltaSeconds;
	TickSource ticks;
	ClockSource clock;
	// The frames' clock: the sum of their dts, when the last rate window of
	// that clock began, and when in real milliseconds the current frame is
	// due to end (negative before the first paced frame).
	double frameTime;
	double frameFpsWindowStart;
	double paceDue;
};

} // sdl
} // timer
} // kivo

#endif // KIVO_TIMER_SDL_TIMER_H
