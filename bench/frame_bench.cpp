// A whole frame of a small game, two ways in one run: through Kivo's Lua API
// (the game in bench/frame_game, a new process each round) and written by
// hand in C on SDL 1.2, SDL_gfx and SDL_ttf as such a game would be on the
// handheld: sprites converted to the display format once, their turned
// copies made with rotozoomSurfaceXY and converted once for every whole
// degree, the text rendered by SDL_ttf once and kept as converted surfaces.
//
// The frame: clear; 200 half-transparent 32x32 sprites, 30 of them turning;
// 40 filled rectangles in four colours; 10 lines; 8 lines of text in Vera
// at 12 pixels; present. Places, angles and colours are those of the game
// (keep the two in step). The screen is 320x240 at 16 bits per pixel under
// SDL's dummy video driver. Each round times the C frame over a repetition
// of at least 20 ms of processor time and runs the game once, which times
// its own frames with os.clock the same way; the medians over the rounds
// and their ratio are printed (below 1 means Kivo is faster). The pixels
// differ: the C frame blends in the display format, Kivo with SDL's generic
// blend, and SDL_ttf lays out and renders text its own way. The same C
// frame with its surfaces left unconverted, blended by SDL's generic blit
// as Kivo's pixels are, is timed beside it.
//
//   kivo_frame_bench [rounds] --kivo <executable> [--game <folder>]
#include "game_process.h"
#include "median.h"
#include "options.h"
#include "resident.h"
#include "sprites.h"
#include "timing.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_rotozoom.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace
{

const int SCREEN_WIDTH = 320;
const int SCREEN_HEIGHT = 240;
// Each repetition draws frames for at least this long.
const double REPETITION_NS = 20e6;

const int SPRITES = 200;
const int TURNING = 30;
const int RECTANGLES = 40;
const int LINES = 10;
const int FONT_SIZE = 12;
const char *const TEXT[] = {
	"Score 004250   Lives 3   Stage 12",
	"Hi-score 019870   Time 0:42",
	"Coins 37   Gems 4   Keys 1",
	"The bridge is out: take the ferry",
	"Press A to talk, B to jump",
	"Quest: find the lighthouse keeper",
	"Inventory: rope, lamp, old map",
	"Next stage in 3... 2... 1...",
};
const Uint8 RECTANGLE_COLOURS[4][3] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}};
const Uint8 BACKGROUND[3] = {18, 18, 24};

// Everything the hand-written frame prepares once.
struct NativeFrame
{
	SDL_Surface *screen = nullptr;
	SurfacePtr sprite;
	std::vector<SurfacePtr> turned;
	std::vector<SurfacePtr> text;
	Uint32 background = 0;
	Uint32 rectangleColours[4] = {};

	// With convert, every surface is converted to the display format, as
	// a game written for speed does; without, they keep the 32-bit formats
	// they are made in and SDL blends them with its generic blit. False,
	// with the reason on standard error, when something cannot be made.
	bool prepare(SDL_Surface *target, const char *fontPath, bool convert)
	{
		screen = target;
		auto ready = [convert](
						 SurfacePtr made) { return made && convert ? own(SDL_DisplayFormatAlpha(made.get())) : made; };
		SurfacePtr plain = newHalfTransparentSprite();
		sprite = ready(plain);
		for (int degree = 0; degree < 360 && sprite; degree++)
		{
			turned.push_back(ready(own(rotozoomSurfaceXY(plain.get(), -degree, 1, 1, SMOOTHING_OFF))));
			if (!turned.back())
				break;
		}
		if (!sprite || turned.size() != 360 || !turned.back())
		{
			fprintf(stderr, "kivo_frame_bench: cannot make the sprites: %s\n", SDL_GetError());
			return false;
		}
		TTF_Font *font = TTF_OpenFont(fontPath, FONT_SIZE);
		if (font == nullptr)
		{
			fprintf(stderr, "kivo_frame_bench: cannot open %s: %s\n", fontPath, TTF_GetError());
			return false;
		}
		const SDL_Color white = {255, 255, 255, 0};
		for (const char *line : TEXT)
		{
			text.push_back(ready(own(TTF_RenderText_Blended(font, line, white))));
			if (!text.back())
				break;
		}
		TTF_CloseFont(font);
		if (text.size() != std::size(TEXT) || !text.back())
		{
			fprintf(stderr, "kivo_frame_bench: cannot render the text: %s\n", TTF_GetError());
			return false;
		}
		background = SDL_MapRGB(screen->format, BACKGROUND[0], BACKGROUND[1], BACKGROUND[2]);
		for (int c = 0; c < 4; c++)
			rectangleColours[c] = SDL_MapRGB(
				screen->format, RECTANGLE_COLOURS[c][0], RECTANGLE_COLOURS[c][1], RECTANGLE_COLOURS[c][2]);
		return true;
	}

	// Frame f, as the game draws it.
	void draw(int f) const
	{
		SDL_FillRect(screen, nullptr, background);
		for (int k = 0; k < SPRITES; k++)
		{
			SDL_Rect at = position(k * 13 + f);
			if (k < TURNING)
			{
				// Centred where the game puts the sprite's centre.
				SDL_Surface *copy = turned[(k * 12 + f * 3) % 360].get();
				at.x = (Sint16) (at.x + 16 - copy->w / 2);
				at.y = (Sint16) (at.y + 16 - copy->h / 2);
				SDL_BlitSurface(copy, nullptr, screen, &at);
			}
			else
				SDL_BlitSurface(sprite.get(), nullptr, screen, &at);
		}
		for (int k = 0; k < RECTANGLES; k++)
		{
			// The game's rectangle("fill", x, y, 20, 12) covers both corners.
			SDL_Rect at = position(k * 29 + f * 2);
			at.w = 21;
			at.h = 13;
			SDL_FillRect(screen, &at, rectangleColours[k / 10]);
		}
		for (int k = 0; k < LINES; k++)
		{
			SDL_Rect at = position(k * 31 + f);
			lineRGBA(screen, at.x, at.y, (Sint16) (at.x + 40 + k * 4), (Sint16) (at.y + 30 - k * 6), 255, 255, 0, 255);
		}
		for (size_t j = 0; j < text.size(); j++)
		{
			SDL_Rect at = {8, (Sint16) (20 + 26 * j), 0, 0};
			SDL_BlitSurface(text[j].get(), nullptr, screen, &at);
		}
		SDL_Flip(screen);
	}
};

// What one run of the game reports: the cost of a frame in microseconds and
// its peak resident memory in KiB.
struct GameResult
{
	double frameUs = -1;
	long peakKiB = -1;
};

// Runs the game, timing one repetition, and reads what it prints. False,
// with the reason on standard error, when it cannot be run, fails or
// reports no frame.
bool runFrameGame(const char *executable, const char *game, GameResult &result)
{
	std::string output;
	if (!runGame("kivo_frame_bench", executable, game, output))
		return false;
	readReports(output, "frame", [&](std::istream &fields) { fields >> result.frameUs; });
	readReports(output, "memory", [&](std::istream &fields) { fields >> result.peakKiB; });
	if (result.frameUs < 0)
	{
		fprintf(stderr, "kivo_frame_bench: %s %s reported no frame; it printed:\n%s", executable, game, output.c_str());
		return false;
	}
	return true;
}

// Each round times both hand-written frames over a repetition each and runs
// the game once, so all three see the machine in the same state; prints the
// medians. Returns the process's exit status.
int compare(SDL_Surface *screen, const char *kivo, const char *game, int rounds)
{
	struct Native
	{
		const char *label;
		bool convert;
		NativeFrame frame;
		int count = 0;
		std::vector<double> costs;
	};
	Native natives[] = {
		{"hand-written C: SDL, SDL_gfx, SDL_ttf, display format", true, {}, 0, {}},
		{"the same with the surfaces unconverted (SDL's generic blend)", false, {}, 0, {}},
	};
	for (Native &n : natives)
	{
		if (!n.frame.prepare(screen, KIVO_FRAME_BENCH_FONT, n.convert))
			return 1;
		n.count = calibrate([&n](int f) { n.frame.draw(f); }, REPETITION_NS);
	}
	std::vector<double> kivoCosts;
	long kivoPeakKiB = -1;
	for (int r = 0; r < rounds; r++)
	{
		for (Native &n : natives)
		{
			n.costs.push_back(microsecondsPerCall([&n](int f) { n.frame.draw(f); }, n.count * (r + 1), n.count));
		}
		GameResult result;
		if (!runFrameGame(kivo, game, result))
			return 1;
		kivoCosts.push_back(result.frameUs);
		kivoPeakKiB = std::max(kivoPeakKiB, result.peakKiB);
	}

	const double kivoMedian = median(kivoCosts);
	printf("kivo_frame_bench: %dx%dx16 screen, SDL video driver \"%s\", processor time, median of %d rounds\n\n"
		   "%-64s %9s %10s\n%s\n",
		SCREEN_WIDTH, SCREEN_HEIGHT, getenv("SDL_VIDEODRIVER"), rounds,
		"whole frame: clear, 200 sprites (30 turning), 40 rectangles,", "us/frame", "kivo/this",
		"10 lines, 8 lines of text, present");
	printf("  %-62s %9.1f\n", ("kivo: " + std::string(game) + " through the Lua API").c_str(), kivoMedian);
	for (const Native &n : natives)
	{
		const double cost = median(n.costs);
		printf("  %-62s %9.1f %10.2f\n", n.label, cost, kivoMedian / cost);
	}
	printf("\nmemory: the kivo process peaked at %ld KiB resident, this one at %ld KiB\n", kivoPeakKiB,
		residentKiB("VmHWM"));
	return 0;
}

} // anonymous namespace

int main(int argc, char **argv)
{
	BenchOptions options;
	options.game = KIVO_FRAME_BENCH_GAME;
	if (!parseOptions(argc, argv, KIVO_REQUIRED | GAME_FOLDER, options))
		return 2;
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	if (SDL_Init(SDL_INIT_VIDEO) < 0 || TTF_Init() < 0)
	{
		fprintf(stderr, "kivo_frame_bench: SDL_Init or TTF_Init: %s\n", SDL_GetError());
		return 1;
	}
	SDL_Surface *screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 16, 0);
	if (screen == nullptr)
	{
		fprintf(stderr, "kivo_frame_bench: SDL_SetVideoMode: %s\n", SDL_GetError());
		return 1;
	}
	int status = compare(screen, options.kivo, options.game, options.rounds);
	TTF_Quit();
	SDL_Quit();
	return status;
}
