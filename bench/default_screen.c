/* Preloaded into the kivo executable (LD_PRELOAD) started with no game, to
 * see what the default screen costs frame by frame. It counts the turned
 * and scaled copies SDL_gfx makes (rotozoomSurfaceXY: one for each miss of
 * the engine's transform cache) and the processor time between presented
 * frames (SDL_Flip), and after every KIVO_FRAMES_WINDOW frames (default
 * 100) prints to standard error
 *     frames<TAB>first-last<TAB>copies per frame<TAB>processor us per frame
 * ending the process after KIVO_FRAMES_WINDOWS windows (default 10).
 * Nothing in the engine knows about it.
 *     LD_PRELOAD=build/bench/libkivo_default_screen.so SDL_VIDEODRIVER=dummy build/kivo
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <SDL_rotozoom.h>

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long copies;
static long frames;
static long windowCopies;
static double windowStart = -1;

static double processorSeconds(void)
{
	struct timespec now;
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
	return now.tv_sec + now.tv_nsec / 1e9;
}

static long setting(const char *name, long fallback)
{
	const char *value = getenv(name);
	return value != NULL && atol(value) > 0 ? atol(value) : fallback;
}

SDL_Surface *rotozoomSurfaceXY(SDL_Surface *src, double angle, double zoomx, double zoomy, int smooth)
{
	typedef SDL_Surface *(*Rotozoom)(SDL_Surface *, double, double, double, int);
	static Rotozoom real;
	if (real == NULL)
		real = (Rotozoom) dlsym(RTLD_NEXT, "rotozoomSurfaceXY");
	copies++;
	return real(src, angle, zoomx, zoomy, smooth);
}

int SDL_Flip(SDL_Surface *screen)
{
	typedef int (*Flip)(SDL_Surface *);
	static Flip real;
	long window = setting("KIVO_FRAMES_WINDOW", 100);
	int result;
	if (real == NULL)
		real = (Flip) dlsym(RTLD_NEXT, "SDL_Flip");
	result = real(screen);
	frames++;
	if (windowStart < 0)
	{
		/* The first frame holds the start-up; windows begin after it. */
		windowStart = processorSeconds();
		windowCopies = copies;
		return result;
	}
	if ((frames - 1) % window == 0)
	{
		double now = processorSeconds();
		fprintf(stderr, "frames\t%ld-%ld\t%.2f\t%.1f\n", frames - window, frames - 1,
			(double) (copies - windowCopies) / window, (now - windowStart) * 1e6 / window);
		windowStart = now;
		windowCopies = copies;
		if ((frames - 1) / window >= setting("KIVO_FRAMES_WINDOWS", 10))
			_exit(0);
	}
	return result;
}
