// Drawing benchmarks on the handheld's screen: a 320x240 surface of 16 bits
// per pixel, headless (SDL's dummy video driver unless SDL_VIDEODRIVER says
// otherwise). Each workload is timed the engine's way and by the raw SDL or
// SDL_gfx calls that do the same work; every line prints the median cost of
// one operation over several repetitions, and the engine's cost divided by
// that line's (below 1 means the engine is faster). Before timing, each
// blend is checked to give SDL's own pixels on the screen.
//
//   kivo_bench [repetitions]
#include "modules/graphics/sdl/Blitter.h"
#include "modules/graphics/sdl/TransformCache.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_rotozoom.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using kivo::graphics::sdl::Blitter;
using kivo::graphics::sdl::TransformCache;

namespace
{

const int SCREEN_WIDTH = 320;
const int SCREEN_HEIGHT = 240;
// Each repetition runs the operation for at least this long.
const double REPETITION_NS = 20e6;

typedef std::shared_ptr<SDL_Surface> SurfacePtr;

SurfacePtr own(SDL_Surface *surface)
{
	return SurfacePtr(surface, SDL_FreeSurface);
}

double nowNs()
{
	timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return t.tv_sec * 1e9 + t.tv_nsec;
}

// One way of doing a workload's operation; op(i) does the i-th one.
struct Way
{
	std::string label;
	std::function<void(int)> op;
};

// A workload: the engine's way first (when it has one), then the raw
// library calls it is compared with.
struct Workload
{
	std::string name;
	bool hasEngineWay;
	std::vector<Way> ways;
};

// How many operations one repetition of a way runs: doubled until a
// repetition lasts REPETITION_NS, which also warms caches up.
int calibrate(const Way &way)
{
	int count = 1;
	for (;;)
	{
		double start = nowNs();
		for (int i = 0; i < count; i++)
			way.op(i);
		if (nowNs() - start >= REPETITION_NS)
			return count;
		count *= 2;
	}
}

// Times every way of a workload, one repetition of each in turn so that all
// ways see the machine in the same state, and prints the medians in
// microseconds per operation.
void run(const Workload &workload, int repetitions)
{
	size_t n = workload.ways.size();
	std::vector<int> counts(n);
	for (size_t w = 0; w < n; w++)
		counts[w] = calibrate(workload.ways[w]);
	std::vector<std::vector<double>> costs(n);
	for (int r = 0; r < repetitions; r++)
		for (size_t w = 0; w < n; w++)
		{
			int first = counts[w] * (r + 1);
			double start = nowNs();
			for (int i = 0; i < counts[w]; i++)
				workload.ways[w].op(first + i);
			costs[w].push_back((nowNs() - start) / counts[w] / 1000.0);
		}

	printf("\n%-64s %9s %10s\n", workload.name.c_str(), "us/op", workload.hasEngineWay ? "kivo/this" : "");
	double engine = 0;
	for (size_t w = 0; w < n; w++)
	{
		std::sort(costs[w].begin(), costs[w].end());
		double median = costs[w][costs[w].size() / 2];
		if (w == 0 && workload.hasEngineWay)
			engine = median;
		if (w > 0 && workload.hasEngineWay)
			printf("  %-62s %9.3f %10.2f\n", workload.ways[w].label.c_str(), median, engine / median);
		else
			printf("  %-62s %9.3f\n", workload.ways[w].label.c_str(), median);
	}
}

// Draw positions, the same sequence for every way: scattered over the
// screen, a few partly off its edges.
SDL_Rect position(int i)
{
	unsigned n = (unsigned) (i % 97) * 2654435761u;
	SDL_Rect r = {(Sint16) ((int) ((n >> 8) % 312) - 8), (Sint16) ((int) ((n >> 20) % 232) - 8), 0, 0};
	return r;
}

Uint32 &pixel32(SDL_Surface *s, int x, int y)
{
	return reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch)[x];
}

SurfacePtr newImageSurface(int w, int h)
{
	return own(SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF));
}

// A sprite's alpha at (x, y) of a size x size cell: opaque inside a disc,
// a soft edge two pixels wide, clear around it.
Uint32 cutOutAlpha(int x, int y, int size)
{
	double r = hypot(x - (size - 1) / 2.0, y - (size - 1) / 2.0);
	double inner = size / 2.0 - 3, outer = size / 2.0 - 1;
	if (r <= inner)
		return 255;
	if (r >= outer)
		return 0;
	return (Uint32) (255 * (outer - r) / (outer - inner));
}

Uint32 gradient(int x, int y)
{
	return ((Uint32) (x * 7 & 255) << 24) | ((Uint32) (y * 5 & 255) << 16) | ((Uint32) ((x + y) * 3 & 255) << 8);
}

SurfacePtr newHalfTransparentSprite()
{
	SurfacePtr s = newImageSurface(32, 32);
	for (int y = 0; y < 32; y++)
		for (int x = 0; x < 32; x++)
			pixel32(s.get(), x, y) = gradient(x, y) | 128;
	return s;
}

SurfacePtr newCutOutSprite()
{
	SurfacePtr s = newImageSurface(32, 32);
	for (int y = 0; y < 32; y++)
		for (int x = 0; x < 32; x++)
			pixel32(s.get(), x, y) = gradient(x, y) | cutOutAlpha(x, y, 32);
	return s;
}

// A 128x128 sheet of 64 cut-out cells of 16x16.
SurfacePtr newSheet()
{
	SurfacePtr s = newImageSurface(128, 128);
	for (int y = 0; y < 128; y++)
		for (int x = 0; x < 128; x++)
			pixel32(s.get(), x, y) = gradient(x, y) | cutOutAlpha(x % 16, y % 16, 16);
	return s;
}

// A glyph as the font code makes it: opaque white with the coverage as
// alpha, here a ring the size of a small letter.
SurfacePtr newGlyph()
{
	SurfacePtr s = own(SDL_CreateRGBSurface(SDL_SRCALPHA, 8, 13, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000));
	for (int y = 0; y < 13; y++)
		for (int x = 0; x < 8; x++)
		{
			double r = hypot((x - 3.5) / 3.5, (y - 7.0) / 4.5);
			double coverage = std::max(0.0, 1.0 - fabs(r - 0.8) * 3.0);
			pixel32(s.get(), x, y) = ((Uint32) (coverage * 255) << 24) | 0x00FFFFFF;
		}
	return s;
}

void fillScreen(SDL_Surface *screen)
{
	for (int y = 0; y < screen->h; y++)
		for (int x = 0; x < screen->w; x++)
			reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(screen->pixels) + y * screen->pitch)[x] =
				(Uint16) (x * 97 + y * 1031);
}

// Whether the engine's blend of src (or of its srcrect) gives SDL's pixels
// on the screen at a few places, edges included.
bool blendsLikeSDL(SDL_Surface *src, const SDL_Rect *srcrect, SDL_Surface *screen)
{
	size_t size = (size_t) screen->h * screen->pitch;
	std::vector<Uint8> bySDL(size);
	const SDL_Rect places[] = {{-5, -7, 0, 0}, {100, 50, 0, 0}, {310, 233, 0, 0}};
	fillScreen(screen);
	for (SDL_Rect at : places)
	{
		SDL_Rect part = srcrect ? *srcrect : SDL_Rect();
		SDL_BlitSurface(src, srcrect ? &part : nullptr, screen, &at);
	}
	memcpy(bySDL.data(), screen->pixels, size);
	fillScreen(screen);
	for (SDL_Rect at : places)
	{
		SDL_Rect part = srcrect ? *srcrect : SDL_Rect();
		Blitter::blit(src, srcrect ? &part : nullptr, screen, &at);
	}
	return memcmp(bySDL.data(), screen->pixels, size) == 0;
}

// Resident memory from /proc/self/status ("VmHWM" is the peak), in KiB.
long residentKiB(const char *field)
{
	FILE *f = fopen("/proc/self/status", "r");
	if (f == nullptr)
		return -1;
	char line[256];
	long value = -1;
	size_t length = strlen(field);
	while (fgets(line, sizeof(line), f) != nullptr)
		if (strncmp(line, field, length) == 0 && line[length] == ':')
			value = atol(line + length + 1);
	fclose(f);
	return value;
}

std::vector<SurfacePtr> rotatedCopies(SDL_Surface *sprite)
{
	std::vector<SurfacePtr> copies;
	for (int degree = 0; degree < 360; degree++)
		copies.push_back(own(rotozoomSurfaceXY(sprite, -degree, 1, 1, SMOOTHING_OFF)));
	return copies;
}

} // anonymous namespace

int main(int argc, char **argv)
{
	int repetitions = argc > 1 ? atoi(argv[1]) : 9;
	if (repetitions < 1)
	{
		fprintf(stderr, "usage: %s [repetitions]\n", argv[0]);
		return 2;
	}
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	if (SDL_Init(SDL_INIT_VIDEO) < 0)
	{
		fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
		return 1;
	}
	SDL_Surface *screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 16, 0);
	if (screen == nullptr)
	{
		fprintf(stderr, "SDL_SetVideoMode: %s\n", SDL_GetError());
		return 1;
	}

	SurfacePtr half = newHalfTransparentSprite();
	SurfacePtr cutOut = newCutOutSprite();
	SurfacePtr sheet = newSheet();
	SurfacePtr glyph = newGlyph();
	SurfacePtr halfDisplay = own(SDL_DisplayFormatAlpha(half.get()));
	SurfacePtr cutOutDisplay = own(SDL_DisplayFormatAlpha(cutOut.get()));
	SDL_Rect firstCell = {16, 32, 16, 16};
	SurfacePtr rotatedExample = own(rotozoomSurfaceXY(cutOut.get(), -30, 1, 1, SMOOTHING_OFF));
	SurfacePtr doubledExample = own(rotozoomSurfaceXY(cutOut.get(), 0, 2, 2, SMOOTHING_OFF));
	struct Check
	{
		const char *what;
		SDL_Surface *src;
		const SDL_Rect *srcrect;
	};
	const Check checks[] = {
		{"half-transparent sprite", half.get(), nullptr},
		{"cut-out sprite", cutOut.get(), nullptr},
		{"sheet cell", sheet.get(), &firstCell},
		{"glyph", glyph.get(), nullptr},
		{"rotated copy", rotatedExample.get(), nullptr},
		{"doubled copy", doubledExample.get(), nullptr},
	};
	for (const Check &c : checks)
	{
		if (!Blitter::handles(c.src, screen))
		{
			fprintf(stderr, "kivo_bench: the engine's blend loops do not take the %s on this screen "
				"(%d bits per pixel, red mask 0x%X)\n", c.what, screen->format->BitsPerPixel, screen->format->Rmask);
			return 1;
		}
		if (!blendsLikeSDL(c.src, c.srcrect, screen))
		{
			fprintf(stderr, "kivo_bench: the engine's blend of the %s differs from SDL's\n", c.what);
			return 1;
		}
	}
	long residentBefore = residentKiB("VmRSS");

	printf("kivo_bench: %dx%dx16 screen, SDL video driver \"%s\", median of %d repetitions\n",
		SCREEN_WIDTH, SCREEN_HEIGHT, getenv("SDL_VIDEODRIVER"), repetitions);

	auto blitWith = [screen](SDL_Surface *src, bool engine) {
		return [screen, src, engine](int i) {
			SDL_Rect at = position(i);
			if (engine)
				Blitter::blit(src, nullptr, screen, &at);
			else
				SDL_BlitSurface(src, nullptr, screen, &at);
		};
	};
	const char *const GENERIC = "SDL_BlitSurface, generic per-pixel alpha (the same pixels)";
	const char *const DISPLAY = "SDL_BlitSurface of SDL_DisplayFormatAlpha (other pixels)";

	fillScreen(screen);
	run({"32x32 sprite, alpha 128 everywhere", true, {
		{"kivo: blend loop", blitWith(half.get(), true)},
		{GENERIC, blitWith(half.get(), false)},
		{DISPLAY, blitWith(halfDisplay.get(), false)},
	}}, repetitions);

	run({"32x32 sprite, cut out: clear surround, opaque body, soft edge", true, {
		{"kivo: blend loop", blitWith(cutOut.get(), true)},
		{GENERIC, blitWith(cutOut.get(), false)},
		{DISPLAY, blitWith(cutOutDisplay.get(), false)},
	}}, repetitions);

	run({"8x13 glyph (opaque white, coverage as alpha)", true, {
		{"kivo: blend loop", blitWith(glyph.get(), true)},
		{GENERIC, blitWith(glyph.get(), false)},
	}}, repetitions);

	auto cell = [](int i) {
		SDL_Rect r = {(Sint16) (i % 8 * 16), (Sint16) (i / 8 % 8 * 16), 16, 16};
		return r;
	};
	run({"16x16 cell of a 128x128 sheet", true, {
		{"kivo: blend loop on the cell", [&](int i) {
			SDL_Rect at = position(i), part = cell(i);
			Blitter::blit(sheet.get(), &part, screen, &at);
		}},
		{"SDL_BlitSurface of the cell, generic per-pixel alpha", [&](int i) {
			SDL_Rect at = position(i), part = cell(i);
			SDL_BlitSurface(sheet.get(), &part, screen, &at);
		}},
	}}, repetitions);

	TransformCache cache;
	TransformCache coldCache;
	{
		std::vector<SurfacePtr> ready = rotatedCopies(cutOut.get());
		run({"32x32 cut-out sprite rotated, the 360 whole degrees in turn", true, {
			{"kivo: cached copy, blend loop", [&](int i) {
				SDL_Rect at = position(i);
				SurfacePtr copy = cache.get(cutOut.get(), -(i % 360), 1, 1);
				Blitter::blit(copy.get(), nullptr, screen, &at);
			}},
			{"kivo with the cache emptied every turn: new copy, blend loop", [&](int i) {
				if (i % 360 == 0)
					coldCache.clear();
				SDL_Rect at = position(i);
				SurfacePtr copy = coldCache.get(cutOut.get(), -(i % 360), 1, 1);
				Blitter::blit(copy.get(), nullptr, screen, &at);
			}},
			{"rotozoomSurfaceXY + SDL_BlitSurface + SDL_FreeSurface", [&](int i) {
				SDL_Rect at = position(i);
				SDL_Surface *copy = rotozoomSurfaceXY(cutOut.get(), -(i % 360), 1, 1, SMOOTHING_OFF);
				SDL_BlitSurface(copy, nullptr, screen, &at);
				SDL_FreeSurface(copy);
			}},
			{"SDL_BlitSurface of a ready copy", [&](int i) {
				SDL_Rect at = position(i);
				SDL_BlitSurface(ready[i % 360].get(), nullptr, screen, &at);
			}},
		}}, repetitions);
	}
	coldCache.clear();

	run({"32x32 cut-out sprite scaled by 2", true, {
		{"kivo: cached copy, blend loop", [&](int i) {
			SDL_Rect at = position(i);
			SurfacePtr copy = cache.get(cutOut.get(), 0, 2, 2);
			Blitter::blit(copy.get(), nullptr, screen, &at);
		}},
		{"rotozoomSurfaceXY + SDL_BlitSurface + SDL_FreeSurface", [&](int i) {
			SDL_Rect at = position(i);
			SDL_Surface *copy = rotozoomSurfaceXY(cutOut.get(), 0, 2, 2, SMOOTHING_OFF);
			SDL_BlitSurface(copy, nullptr, screen, &at);
			SDL_FreeSurface(copy);
		}},
		{"SDL_BlitSurface of a ready copy", [&](int i) {
			SDL_Rect at = position(i);
			SDL_BlitSurface(doubledExample.get(), nullptr, screen, &at);
		}},
	}}, repetitions);

	run({"shapes and frame, opaque white (library calls only)", false, {
		{"boxRGBA, 16x16 filled rectangle", [&](int i) {
			SDL_Rect at = position(i);
			boxRGBA(screen, at.x, at.y, at.x + 15, at.y + 15, 255, 255, 255, 255);
		}},
		{"lineRGBA, 40 pixels", [&](int i) {
			SDL_Rect at = position(i);
			lineRGBA(screen, at.x, at.y, at.x + 39, at.y + 19, 255, 255, 255, 255);
		}},
		{"filledCircleRGBA, radius 8", [&](int i) {
			SDL_Rect at = position(i);
			filledCircleRGBA(screen, at.x + 8, at.y + 8, 8, 255, 255, 255, 255);
		}},
		{"frame: boxRGBA over the screen + SDL_Flip", [&](int) {
			boxRGBA(screen, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0, 0, 255);
			SDL_Flip(screen);
		}},
	}}, repetitions);

	printf("\nmemory: peak resident %ld KiB (%ld KiB before the first workload); "
		"transform cache: %zu copies, %zu of %zu KiB\n",
		residentKiB("VmHWM"), residentBefore, cache.getCount(), cache.getBytes() / 1024,
		cache.getBudget() / 1024);

	SDL_Quit();
	return 0;
}
