// The cost of showing the screen in a window twice its size: a present at
// scale 2 (the screen enlarged into the window, then flipped) beside a plain
// present at scale 1, of a 320x240x16 screen, and the enlarging copy alone.
//   build-x/bench/kivo_present_bench [rounds]
// SDL's video driver is the environment's (dummy when none is chosen, whose
// flip costs nothing, so a present there is the copy alone; under X11 the
// flip sends the window's pixels to the server, whose own time is not
// counted here). Processor time per present, medians over the rounds.

#include "median.h"
#include "timing.h"

#include "common/Exception.h"
#include "modules/graphics/sdl/Window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using kivo::graphics::sdl::Window;

static const int WIDTH = 320;
static const int HEIGHT = 240;

// Fills the screen with a pattern, so the copy moves real pixels.
static void paint(SDL_Surface *screen)
{
	for (int y = 0; y < screen->h; y++)
	{
		Uint16 *row = (Uint16 *) ((Uint8 *) screen->pixels + y * screen->pitch);
		for (int x = 0; x < screen->w; x++)
			row[x] = (Uint16) (x * 31 + y * 2047);
	}
}

// Microseconds per present at scale, median over rounds.
static double presentAt(int scale, int rounds)
{
	SDL_Surface *screen = Window::open(WIDTH, HEIGHT, scale, 0);
	if (screen == nullptr)
	{
		fprintf(stderr, "kivo_present_bench: no %dx window: %s\n", scale, SDL_GetError());
		exit(1);
	}
	paint(screen);
	auto present = [](int) { Window::present(); };
	int count = calibrate(present, 2e7);
	std::vector<double> costs;
	for (int r = 0; r < rounds; r++)
		costs.push_back(microsecondsPerCall(present, 0, count));
	return median(costs);
}

// Microseconds per enlarging copy at scale, median over rounds.
static double enlargeAt(int scale, int rounds)
{
	SDL_Surface *from = SDL_CreateRGBSurface(SDL_SWSURFACE, WIDTH, HEIGHT, 16, 0xF800, 0x07E0, 0x001F, 0);
	SDL_Surface *to = SDL_CreateRGBSurface(SDL_SWSURFACE, WIDTH * scale, HEIGHT * scale, 16, 0xF800, 0x07E0, 0x001F, 0);
	paint(from);
	auto copy = [&](int) { kivo::graphics::sdl::enlarge(from, to, scale); };
	int count = calibrate(copy, 2e7);
	std::vector<double> costs;
	for (int r = 0; r < rounds; r++)
		costs.push_back(microsecondsPerCall(copy, 0, count));
	SDL_FreeSurface(to);
	SDL_FreeSurface(from);
	return median(costs);
}

int main(int argc, char **argv)
{
	int rounds = argc > 1 ? atoi(argv[1]) : 9;
	if (rounds < 1)
		rounds = 1;
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	try
	{
		Window::hold();
	}
	catch (const kivo::Exception &e)
	{
		fprintf(stderr, "kivo_present_bench: %s\n", e.what());
		return 1;
	}
	char driver[32] = "";
	SDL_VideoDriverName(driver, sizeof(driver));

	double plain = presentAt(1, rounds);
	double doubled = presentAt(2, rounds);
	printf("kivo_present_bench: %dx%dx16 screen, SDL video driver \"%s\", processor time, median of %d rounds\n\n",
		WIDTH, HEIGHT, driver, rounds);
	printf("  %-36s %9.1f us\n", "present at scale 1", plain);
	// The dummy driver's flip does nothing: there is no ratio to give.
	if (plain >= 0.05)
		printf("  %-36s %9.1f us  (%.2f x the plain present)\n", "present at scale 2", doubled, doubled / plain);
	else
		printf("  %-36s %9.1f us  (the plain present costs nothing here)\n", "present at scale 2", doubled);
	for (int scale = 2; scale <= 4; scale++)
	{
		char what[64];
		snprintf(what, sizeof(what), "enlarging copy alone, scale %d", scale);
		printf("  %-36s %9.1f us\n", what, enlargeAt(scale, rounds));
	}
	Window::release();
	return 0;
}
