/* Preloaded into the kivo executable (LD_PRELOAD) by armel_instructions.sh
 * to end a run after a given number of frames: each SDL_Flip is passed on to
 * SDL, and once the number named by KIVO_BENCH_FRAMES has been presented the
 * process ends at once with status 0 (unset or not positive: never). Two runs that differ only in that
 * number differ only by the frames between them, so the difference of their
 * costs is the cost of those frames with the start taken off. Nothing in the
 * engine knows about it. */
#define _GNU_SOURCE
#include <SDL.h>

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

typedef int (*FlipFunction)(SDL_Surface *);

int SDL_Flip(SDL_Surface *screen)
{
	static FlipFunction flip;
	static long limit, presented;
	int result;
	if (flip == NULL)
	{
		const char *frames = getenv("KIVO_BENCH_FRAMES");
		flip = (FlipFunction) dlsym(RTLD_NEXT, "SDL_Flip");
		if (flip == NULL)
			_exit(3);
		limit = frames != NULL ? atol(frames) : 0;
	}
	result = flip(screen);
	if (limit > 0 && ++presented >= limit)
		_exit(0);
	return result;
}
