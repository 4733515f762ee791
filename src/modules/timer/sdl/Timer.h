#ifndef KIVO_TIMER_SDL_TIMER_H
#define KIVO_TIMER_SDL_TIMER_H

#include "common/Module.h"

#include <SDL.h>

namespace kivo
{
namespace timer
{
namespace sdl
{

// Frame timing for the main loop: the time between the last two steps, a
// frame rate counted over a window of just over one second, sleeping, and
// two clocks.
class Timer : public Module
{
public:
	// Where the millisecond tick count comes from; SDL's counter unless a
	// test hands in its own.
	typedef Uint32 (*TickSource)();

	explicit Timer(TickSource ticks = SDL_GetTicks);
	virtual ~Timer();

	const char *getName() const;

	// Marks the start of a frame: updates the delta and, once the window has
	// passed, the frame rate.
	void step();
	// Sleeps ms milliseconds; nothing for 0 or less.
	void sleep(int ms);
	float getDelta() const;
	float getFPS() const;
	// Seconds since the timer subsystem started.
	float getTime() const;
	// Seconds since midnight UTC, with a microsecond fraction.
	float getMicroTime() const;

private:
	Uint32 nowTicks;
	Uint32 lastTicks;
	Uint32 fpsWindowStart;
	float fpsValue;
	float fpsInterval;
	int frameCount;
	float deltaSeconds;
	TickSource ticks;
};

} // sdl
} // timer
} // kivo

#endif // KIVO_TIMER_SDL_TIMER_H
