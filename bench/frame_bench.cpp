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
#include "median.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_rotozoom.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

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

typedef std::shared_ptr<SDL_Surface> SurfacePtr;

SurfacePtr own(SDL_Surface *surface)
{
	return SurfacePtr(surface, SDL_FreeSurface);
}

// Processor time, as the game's os.clock measures it, so that neither side
// counts the time it waited while the machine ran something else.
double nowNs()
{
	timespec t;
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
	return t.tv_sec * 1e9 + t.tv_nsec;
}

// kivo_bench's draw positions (the game's too): scattered over the screen,
// a few partly off its edges.
SDL_Rect position(int i)
{
	unsigned n = (unsigned) (i % 97) * 2654435761u;
	SDL_Rect r = {(Sint16) ((int) ((n >> 8) % 312) - 8), (Sint16) ((int) ((n >> 20) % 232) - 8), 0, 0};
	return r;
}

// The game's sprite: a gradient at alpha 128, in the image surface format
// (red in the most significant byte).
SurfacePtr newHalfTransparentSprite()
{
	SurfacePtr s = own(SDL_CreateRGBSurface(SDL_SRCALPHA, 32, 32, 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF));
	for (int y = 0; y < 32; y++)
		for (int x = 0; x < 32; x++)
		{
			Uint32 pixel = ((Uint32) (x * 7 & 255) << 24) | ((Uint32) (y * 5 & 255) << 16)
				| ((Uint32) ((x + y) * 3 & 255) << 8) | 128;
			reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch)[x] = pixel;
		}
	return s;
}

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
		auto ready = [convert](SurfacePtr made) {
			return made && convert ? own(SDL_DisplayFormatAlpha(made.get())) : made;
		};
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
			rectangleColours[c] = SDL_MapRGB(screen->format, RECTANGLE_COLOURS[c][0], RECTANGLE_COLOURS[c][1],
				RECTANGLE_COLOURS[c][2]);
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

// Frames per repetition: doubled until a repetition lasts REPETITION_NS,
// which also warms caches up.
int calibrate(const NativeFrame &frame)
{
	int count = 1;
	for (;;)
	{
		double start = nowNs();
		for (int f = 0; f < count; f++)
			frame.draw(f);
		if (nowNs() - start >= REPETITION_NS)
			return count;
		count *= 2;
	}
}

// Resident memory from /proc/self/status ("VmHWM" is the peak), in KiB.
long peakResidentKiB()
{
	FILE *f = fopen("/proc/self/status", "r");
	if (f == nullptr)
		return -1;
	char line[256];
	long value = -1;
	while (fgets(line, sizeof(line), f) != nullptr)
		if (strncmp(line, "VmHWM:", 6) == 0)
			value = atol(line + 6);
	fclose(f);
	return value;
}

// What one run of the game reports: the cost of a frame in microseconds and
// its peak resident memory in KiB.
struct GameResult
{
	double frameUs = -1;
	long peakKiB = -1;
};

// Runs the game with the executable under SDL's dummy drivers (no shell in
// between), timing one repetition, and reads what it prints. False, with the
// reason on standard error, when it cannot be run, fails or reports no frame.
bool runGame(const char *executable, const char *game, GameResult &result)
{
	int fds[2];
	if (pipe(fds) != 0)
	{
		perror("kivo_frame_bench: pipe");
		return false;
	}
	fflush(stdout);
	pid_t pid = fork();
	if (pid < 0)
	{
		perror("kivo_frame_bench: fork");
		return false;
	}
	if (pid == 0)
	{
		dup2(fds[1], STDOUT_FILENO);
		close(fds[0]);
		close(fds[1]);
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		setenv("SDL_AUDIODRIVER", "dummy", 1);
		execl(executable, executable, game, "1", (char *) nullptr);
		perror("kivo_frame_bench: cannot run the kivo executable");
		_exit(127);
	}
	close(fds[1]);
	std::string output;
	char buffer[4096];
	ssize_t got;
	while ((got = read(fds[0], buffer, sizeof(buffer))) > 0)
		output.append(buffer, (size_t) got);
	close(fds[0]);
	int status = 0;
	waitpid(pid, &status, 0);

	std::istringstream lines(output);
	std::string line;
	while (std::getline(lines, line))
	{
		std::istringstream fields(line);
		std::string kind;
		if (!std::getline(fields, kind, '\t'))
			continue;
		if (kind == "frame")
			fields >> result.frameUs;
		else if (kind == "memory")
			fields >> result.peakKiB;
	}
	if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || result.frameUs < 0)
	{
		fprintf(stderr, "kivo_frame_bench: %s %s failed; it printed:\n%s", executable, game, output.c_str());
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
		n.count = calibrate(n.frame);
	}
	std::vector<double> kivoCosts;
	long kivoPeakKiB = -1;
	for (int r = 0; r < rounds; r++)
	{
		for (Native &n : natives)
		{
			int first = n.count * (r + 1);
			double start = nowNs();
			for (int f = first; f < first + n.count; f++)
				n.frame.draw(f);
			n.costs.push_back((nowNs() - start) / n.count / 1000.0);
		}
		GameResult result;
		if (!runGame(kivo, game, result))
			return 1;
		kivoCosts.push_back(result.frameUs);
		kivoPeakKiB = std::max(kivoPeakKiB, result.peakKiB);
	}

	const double kivoMedian = median(kivoCosts);
	printf("kivo_frame_bench: %dx%dx16 screen, SDL video driver \"%s\", processor time, median of %d rounds\n\n"
		"%-64s %9s %10s\n%s\n", SCREEN_WIDTH, SCREEN_HEIGHT, getenv("SDL_VIDEODRIVER"), rounds,
		"whole frame: clear, 200 sprites (30 turning), 40 rectangles,", "us/frame", "kivo/this",
		"10 lines, 8 lines of text, present");
	printf("  %-62s %9.1f\n", ("kivo: " + std::string(game) + " through the Lua API").c_str(), kivoMedian);
	for (const Native &n : natives)
	{
		const double cost = median(n.costs);
		printf("  %-62s %9.1f %10.2f\n", n.label, cost, kivoMedian / cost);
	}
	printf("\nmemory: the kivo process peaked at %ld KiB resident, this one at %ld KiB\n", kivoPeakKiB,
		peakResidentKiB());
	return 0;
}

} // anonymous namespace

int main(int argc, char **argv)
{
	int rounds = 9;
	const char *kivo = nullptr;
	const char *game = KIVO_FRAME_BENCH_GAME;
	bool usage = false;
	for (int i = 1; i < argc; i++)
	{
		std::string option = argv[i];
		if ((option == "--kivo" || option == "--game") && i + 1 < argc)
			(option == "--kivo" ? kivo : game) = argv[++i];
		else if (option[0] != '-' && (rounds = atoi(argv[i])) >= 1)
			continue;
		else
			usage = true;
	}
	if (usage || rounds < 1 || kivo == nullptr)
	{
		fprintf(stderr, "usage: %s [rounds] --kivo <executable> [--game <folder>]\n", argv[0]);
		return 2;
	}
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
	int status = compare(screen, kivo, game, rounds);
	TTF_Quit();
	SDL_Quit();
	return status;
}
