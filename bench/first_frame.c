/* Preloaded into the kivo executable by kivo_bench and kivo_start_bench
 * (LD_PRELOAD), and into the bare SDL program kivo_start_bench compares it
 * with, to time the start: the first time a frame is presented (SDL_Flip,
 * SDL_UpdateRect or SDL_UpdateRects), it writes the line
 *     first-frame<TAB>monotonic clock in nanoseconds<TAB>peak resident KiB<TAB>shared objects
 * to the file descriptor named by KIVO_BENCH_REPORT_FD and ends the process
 * at once. The shared objects are the files of the process's mappings whose
 * names hold ".so", this library and the dynamic loader among them. Nothing
 * in the engine knows about it. */
#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long peakResidentKiB(void)
{
	FILE *status = fopen("/proc/self/status", "r");
	char line[256];
	long peak = -1;
	if (status == NULL)
		return -1;
	while (fgets(line, sizeof(line), status) != NULL)
		if (strncmp(line, "VmHWM:", 6) == 0)
			peak = atol(line + 6);
	fclose(status);
	return peak;
}

/* The shared objects mapped: each appears in one or more consecutive lines
 * of /proc/self/maps, counted once. */
static long sharedObjects(void)
{
	FILE *maps = fopen("/proc/self/maps", "r");
	char line[4096], last[4096] = "";
	long count = 0;
	if (maps == NULL)
		return -1;
	while (fgets(line, sizeof(line), maps) != NULL)
	{
		const char *path = strchr(line, '/');
		if (path == NULL || strstr(path, ".so") == NULL || strcmp(path, last) == 0)
			continue;
		snprintf(last, sizeof(last), "%s", path);
		count++;
	}
	fclose(maps);
	return count;
}

static void reportAndExit(void)
{
	struct timespec now;
	char line[128];
	const char *fd = getenv("KIVO_BENCH_REPORT_FD");
	int length;
	clock_gettime(CLOCK_MONOTONIC, &now);
	length = snprintf(line, sizeof(line), "first-frame\t%lld\t%ld\t%ld\n",
		(long long) now.tv_sec * 1000000000LL + now.tv_nsec, peakResidentKiB(), sharedObjects());
	if (fd != NULL && length > 0 && write(atoi(fd), line, (size_t) length) != length)
		_exit(3);
	_exit(0);
}

int SDL_Flip(SDL_Surface *screen)
{
	(void) screen;
	reportAndExit();
	return 0;
}

void SDL_UpdateRect(SDL_Surface *screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
	(void) screen;
	(void) x;
	(void) y;
	(void) w;
	(void) h;
	reportAndExit();
}

void SDL_UpdateRects(SDL_Surface *screen, int count, SDL_Rect *rects)
{
	(void) screen;
	(void) count;
	(void) rects;
	reportAndExit();
}
