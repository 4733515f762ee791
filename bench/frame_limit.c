/* Preloaded into the kivo executable (LD_PRELOAD) by the armel scripts to
 * end a run after a given number of frames: each SDL_Flip is passed on to
 * SDL, and once the number named by KIVO_BENCH_FRAMES has been presented the
 * process ends at once with status 0 (unset or not positive: never). Two runs that differ only in that
 * number differ only by the frames between them, so the difference of their
 * costs is the cost of those frames with the start taken off. Nothing in the
 * engine knows about it.
 *
 * After each presented frame it also calls close(FRAME_MARK), a descriptor
 * no program has, which fails at once: under qemu's "-d strace" that call is
 * a line in the log between the blocks of one frame and the next, which
 * block_count reads as the frame's end. Before ending the run it copies
 * /proc/self/maps to the file named by KIVO_BENCH_MAPS, if set: by then
 * every library the run loads is mapped, and under qemu-user the copy holds
 * the guest's addresses, the ones the log gives. */
#define _GNU_SOURCE
#include <SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

/* block_count.c matches this number in the log. */
#define FRAME_MARK (-1000)

typedef int (*FlipFunction)(SDL_Surface *);

static void copyMaps(const char *path)
{
	char buffer[4096];
	ssize_t got;
	int in = open("/proc/self/maps", O_RDONLY);
	int out = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
	if (in >= 0 && out >= 0)
		while ((got = read(in, buffer, sizeof buffer)) > 0)
			if (write(out, buffer, (size_t) got) != got)
				break;
	if (in >= 0)
		close(in);
	if (out >= 0)
		close(out);
}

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
	close(FRAME_MARK);
	if (limit > 0 && ++presented >= limit)
	{
		const char *maps = getenv("KIVO_BENCH_MAPS");
		if (maps != NULL)
			copyMaps(maps);
		_exit(0);
	}
	return result;
}
