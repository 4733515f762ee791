/* Preloaded into the kivo executable (LD_PRELOAD) by bench/armel_physics.sh
 * to give a game the time of a device that holds its frame rate, however
 * slowly the emulator runs it: SDL_GetTicks, through which the engine's
 * timer reads the time, answers 1000 / KIVO_BENCH_FPS milliseconds (default
 * 60 frames a second) for every frame presented so far, so each frame's dt
 * is one frame period and a game stepping its world per period of time
 * steps it once a frame, as on the device. Each SDL_Flip is passed on to
 * the next library that defines it (the frame limiter, when it is preloaded
 * after this one, or SDL). Nothing in the engine knows about it. */
#define _GNU_SOURCE
#include <SDL.h>

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

typedef int (*FlipFunction)(SDL_Surface *);

static unsigned long presented;

Uint32 SDL_GetTicks(void)
{
	static long fps;
	if (fps == 0)
	{
		const char *given = getenv("KIVO_BENCH_FPS");
		fps = given != NULL ? atol(given) : 0;
		if (fps <= 0)
			fps = 60;
	}
	return (Uint32) (presented * 1000 / (unsigned long) fps);
}

int SDL_Flip(SDL_Surface *screen)
{
	static FlipFunction flip;
	if (flip == NULL)
	{
		flip = (FlipFunction) dlsym(RTLD_NEXT, "SDL_Flip");
		if (flip == NULL)
			_exit(3);
	}
	presented++;
	return flip(screen);
}
