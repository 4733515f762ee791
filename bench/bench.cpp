// Drawing benchmarks on the handheld's screen: a 320x240 surface of 16 bits
// per pixel, headless (SDL's dummy video driver unless SDL_VIDEODRIVER says
// otherwise). Each workload is timed the engine's way and by the raw SDL or
// SDL_gfx calls that do the same work; every line prints the median cost of
// one operation over several repetitions, and the engine's cost divided by
// that line's (below 1 means the engine is faster). Costs are processor
// time, the clock the games' os.clock reads, so that neither side counts
// the time the machine spent on other work. Before timing, each blend is
// checked to give SDL's own pixels on the screen.
//
// With --kivo, the executable also runs the benchmark game (bench/game, or
// the folder given with --game) under the dummy drivers: the game times one
// call through the Lua API for each workload with os.clock, and the table
// at the end sets those costs beside the native references for the same
// work, measured here in the same run, with the peak memory of both
// processes. Text is drawn with the default font (Vera at 12 pixels, read
// from the font file the engine embeds), and its native reference blits the
// same glyph surfaces at the same places. The executable is also started
// with no game, each round, to time its start up to the first presented
// frame of the default screen: the small library first_frame, preloaded,
// reports the moment and the peak memory then and ends the process.
//
//   kivo_bench [rounds] [--kivo <executable>] [--game <folder>]
#include "common/Data.h"
#include "game_process.h"
#include "median.h"
#include "modules/font/FontData.h"
#include "modules/font/freetype/Font.h"
#include "modules/graphics/sdl/Blitter.h"
#include "modules/graphics/sdl/Font.h"
#include "modules/graphics/sdl/TransformCache.h"
#include "options.h"
#include "resident.h"
#include "sprites.h"
#include "timing.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_rotozoom.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <ftw.h>
#include <sys/wait.h>

using kivo::font::FontData;
using kivo::font::GlyphData;
using kivo::graphics::sdl::Blitter;
using kivo::graphics::sdl::TransformCache;

namespace
{

const int SCREEN_WIDTH = 320;
const int SCREEN_HEIGHT = 240;
// Each repetition runs the operation for at least this long.
const double REPETITION_NS = 20e6;

// The wall clock in nanoseconds, the clock first_frame reports the first
// frame by: a start waits on the files it reads, which processor time would
// leave out.
double wallClockNs()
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

// Times every way of a workload, one repetition of each in turn so that all
// ways see the machine in the same state, and prints the medians in
// microseconds per operation; returns them in the order of the ways.
std::vector<double> run(const Workload &workload, int repetitions)
{
	size_t n = workload.ways.size();
	std::vector<int> counts(n);
	for (size_t w = 0; w < n; w++)
		counts[w] = calibrate(workload.ways[w].op, REPETITION_NS);
	std::vector<std::vector<double>> costs(n);
	for (int r = 0; r < repetitions; r++)
		for (size_t w = 0; w < n; w++)
			costs[w].push_back(microsecondsPerCall(workload.ways[w].op, counts[w] * (r + 1), counts[w]));

	printf("\n%-64s %9s %10s\n", workload.name.c_str(), "us/op", workload.hasEngineWay ? "kivo/this" : "");
	double engine = 0;
	std::vector<double> medians;
	for (size_t w = 0; w < n; w++)
	{
		const double cost = median(costs[w]);
		medians.push_back(cost);
		if (w == 0 && workload.hasEngineWay)
			engine = cost;
		if (w > 0 && workload.hasEngineWay)
			printf("  %-62s %9.3f %10.2f\n", workload.ways[w].label.c_str(), cost, engine / cost);
		else
			printf("  %-62s %9.3f\n", workload.ways[w].label.c_str(), cost);
	}
	return medians;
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
			reinterpret_cast<Uint16 *>(
				static_cast<Uint8 *>(screen->pixels) + y * screen->pitch)[x] = (Uint16) (x * 97 + y * 1031);
}

// Whether the engine's blend of src (or of its srcrect) gives SDL's pixels
// on the screen at a few places, edges included, from its prepared form as
// images, glyphs and the transform cache keep it and without.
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
	Blitter::Prepared prepared(src);
	const Blitter::Prepared *const ways[] = {nullptr, &prepared};
	for (const Blitter::Prepared *given : ways)
	{
		fillScreen(screen);
		for (SDL_Rect at : places)
		{
			SDL_Rect part = srcrect ? *srcrect : SDL_Rect();
			Blitter::blit(src, srcrect ? &part : nullptr, screen, &at, given);
		}
		if (memcmp(bySDL.data(), screen->pixels, size) != 0)
			return false;
	}
	return true;
}

// The texts of the text workloads, the same in the benchmark game: a line of
// 40 characters, and a paragraph of 200 wrapped at 300 pixels.
const char *const TEXT_LINE = "Score 004250   Lives 3   Stage 12   0:42";
const char *const TEXT_PARAGRAPH =
	"The ferry left the harbour at dawn, its deck crowded with crates of apples, "
	"two goats and one sleepy guard. Far ahead the island rose out of the mist, green and silent, waiting for "
	"travellers to come.";
const float TEXT_WRAP = 300;
const int DEFAULT_FONT_SIZE = 12;

// A block of bytes read from a file.
class FileBytes : public kivo::Data
{
public:
	explicit FileBytes(const char *path)
	{
		std::ifstream in(path, std::ios::binary);
		bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	void *getData() const { return const_cast<char *>(bytes.data()); }

	int getSize() const { return (int) bytes.size(); }

private:
	std::vector<char> bytes;
};

// One glyph to blit: its code and its corner relative to the text's place.
struct PlacedGlyph
{
	unsigned char code;
	int x, y;
};

// The default font as the engine draws it, and for the native references
// the same glyph surfaces made the way the engine makes them (opaque white,
// the coverage as alpha, red in the lowest byte), as they are and in SDL's
// display format.
struct TextFont
{
	FontData *data = nullptr;
	kivo::graphics::sdl::Font *font = nullptr;
	SurfacePtr glyphs[FontData::GLYPH_COUNT];
	SurfacePtr displayGlyphs[FontData::GLYPH_COUNT];

	~TextFont()
	{
		if (font != nullptr)
			font->release();
		if (data != nullptr)
			data->release();
	}

	bool load(const char *path)
	{
		FileBytes *bytes = new FileBytes(path);
		if (bytes->getSize() == 0)
		{
			bytes->release();
			return false;
		}
		kivo::font::freetype::Font *module = new kivo::font::freetype::Font();
		kivo::font::Rasterizer *rasterizer = module->newRasterizer(bytes, DEFAULT_FONT_SIZE);
		data = new FontData(rasterizer);
		rasterizer->release();
		module->release();
		bytes->release();
		font = new kivo::graphics::sdl::Font(data);
		for (int code = 0; code < FontData::GLYPH_COUNT; code++)
		{
			const GlyphData *g = data->getGlyphData((unsigned short) code);
			int w = g->getWidth(), h = g->getHeight();
			if (w <= 0 || h <= 0)
				continue;
			glyphs[code] = own(
				SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000));
			const Uint8 *coverage = static_cast<const Uint8 *>(g->getData());
			for (int y = 0; y < h; y++)
				for (int x = 0; x < w; x++, coverage += 2)
					pixel32(glyphs[code].get(), x, y) = ((Uint32) coverage[1] << 24) | 0x00FFFFFF;
			displayGlyphs[code] = own(SDL_DisplayFormatAlpha(glyphs[code].get()));
		}
		return true;
	}

	// The glyphs of one line drawn with its top at y and its first bitmap
	// starting at x, as the engine places them.
	void layOutLine(const std::string &line, int x, int y, std::vector<PlacedGlyph> &placed) const
	{
		if (line.empty())
			return;
		int height = data->getHeight();
		int pen = -data->getGlyphData((unsigned char) line[0])->getBearingX();
		for (char c : line)
		{
			const GlyphData *g = data->getGlyphData((unsigned char) c);
			if (glyphs[(unsigned char) c])
				placed.push_back({(unsigned char) c, x + pen + g->getBearingX(), y + height - g->getBearingY()});
			pen += g->getAdvance();
		}
	}

	// The glyphs of a left-aligned paragraph wrapped at wrap pixels: a line
	// breaks at its last space once a character takes it past wrap.
	std::vector<PlacedGlyph> layOutParagraph(const std::string &text, float wrap) const
	{
		std::vector<PlacedGlyph> placed;
		std::string line;
		float lineWidth = 0;
		int lineNumber = 0;
		int lineStep = (int) (font->getHeight() * font->getLineHeight());
		for (char c : text)
		{
			lineWidth += (float) font->getWidth(c);
			size_t space = lineWidth > wrap ? line.rfind(' ') : std::string::npos;
			if (space != std::string::npos)
			{
				layOutLine(line.substr(0, space), 0, lineNumber * lineStep, placed);
				line.erase(0, space + 1);
				lineWidth = (float) font->getWidth(line);
				lineNumber++;
			}
			line += c;
		}
		layOutLine(line, 0, lineNumber * lineStep, placed);
		return placed;
	}
};

// Blits placed glyphs with their text's place at (x, y).
void blitGlyphs(const std::vector<PlacedGlyph> &placed, const SurfacePtr *surfaces, int x, int y, SDL_Surface *screen)
{
	for (const PlacedGlyph &g : placed)
	{
		SDL_Rect at = {(Sint16) (x + g.x), (Sint16) (y + g.y), 0, 0};
		SDL_BlitSurface(surfaces[g.code].get(), nullptr, screen, &at);
	}
}

// Whether the engine's drawing of a text (draw(x, y)) gives the pixels of
// SDL's generic blit of the glyphs, placed, at a few places, edges included.
bool drawsTextLikeSDL(const std::function<void(int, int)> &draw, const std::vector<PlacedGlyph> &placed,
	const TextFont &text, SDL_Surface *screen)
{
	size_t size = (size_t) screen->h * screen->pitch;
	std::vector<Uint8> bySDL(size);
	const SDL_Rect places[] = {{-5, -7, 0, 0}, {30, 50, 0, 0}, {250, 225, 0, 0}};
	fillScreen(screen);
	for (SDL_Rect at : places)
		blitGlyphs(placed, text.glyphs, at.x, at.y, screen);
	memcpy(bySDL.data(), screen->pixels, size);
	fillScreen(screen);
	for (SDL_Rect at : places)
		draw(at.x, at.y);
	return memcmp(bySDL.data(), screen->pixels, size) == 0;
}

std::vector<SurfacePtr> rotatedCopies(SDL_Surface *sprite)
{
	std::vector<SurfacePtr> copies;
	for (int degree = 0; degree < 360; degree++)
		copies.push_back(own(rotozoomSurfaceXY(sprite, -degree, 1, 1, SMOOTHING_OFF)));
	return copies;
}

// What the benchmark game reports: the cost of one call per workload, in
// microseconds, and its peak resident memory in KiB.
struct GameResults
{
	std::map<std::string, double> costs;
	long peakKiB = -1;
};

// Runs the benchmark game, timing one call of each workload, and reads what
// it prints. False, with the reason on standard error, when it cannot be
// run or fails.
bool runBenchGame(const char *executable, const char *game, GameResults &results)
{
	std::string output;
	if (!runGame("kivo_bench", executable, game, output))
		return false;
	readReports(output, "workload", [&](std::istream &fields) {
		std::string name;
		if (std::getline(fields, name, '\t'))
			fields >> results.costs[name];
	});
	readReports(output, "memory", [&](std::istream &fields) { fields >> results.peakKiB; });
	return true;
}

// Removes one entry of a folder tree being deleted, deepest first.
static int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
	return remove(path);
}

// Starts the executable with no game under the dummy drivers, with
// first_frame preloaded, and reads when it presented its first frame: the
// time since just before the start in milliseconds, and its peak resident
// memory then. False, with the reason on standard error, when that fails.
bool timeFirstFrame(const char *executable, double &milliseconds, long &peakKiB)
{
	char dataHome[] = "/tmp/kivo_bench_XXXXXX";
	if (mkdtemp(dataHome) == nullptr)
	{
		perror("kivo_bench: mkdtemp");
		return false;
	}
	ChildProcess child;
	child.arguments = {executable};
	child.environment = {{"XDG_DATA_HOME", dataHome}, {"LD_PRELOAD", KIVO_BENCH_FIRST_FRAME}};
	child.reportOnPipe = true;
	std::string output;
	int status = 0;
	double start = wallClockNs();
	bool started = runChild("kivo_bench", child, output, status);
	if (nftw(dataHome, removeEntry, 16, FTW_DEPTH | FTW_PHYS) != 0)
		fprintf(stderr, "kivo_bench: could not remove %s\n", dataHome);
	if (!started)
		return false;

	long long presentedNs = 0;
	if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
		|| sscanf(output.c_str(), "first-frame\t%lld\t%ld", &presentedNs, &peakKiB) != 2)
	{
		fprintf(stderr, "kivo_bench: %s with no game presented no frame (status %d)\n", executable, status);
		return false;
	}
	milliseconds = ((double) presentedNs - start) / 1e6;
	return true;
}

// One workload through the Lua API beside the native ways of doing its
// work: the game's name for it, the heading, and what the ways are.
struct LuaWorkload
{
	const char *name;
	const char *call;
	std::vector<std::string> labels;
	std::vector<double> costs;
};

void printLuaWorkload(const LuaWorkload &w, const GameResults &results)
{
	auto found = results.costs.find(w.name);
	if (found == results.costs.end())
	{
		printf("\n%s: the game did not report it\n", w.call);
		return;
	}
	printf("\n%-64s %9.3f\n", w.call, found->second);
	for (size_t i = 0; i < w.labels.size(); i++)
		printf("  %-62s %9.3f %10.2f\n", w.labels[i].c_str(), w.costs[i], found->second / w.costs[i]);
}

} // anonymous namespace

int main(int argc, char **argv)
{
	BenchOptions options;
	options.game = KIVO_BENCH_GAME;
	if (!parseOptions(argc, argv, GAME_FOLDER, options))
		return 2;
	const int repetitions = options.rounds;
	const char *const kivo = options.kivo, *const game = options.game;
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
			fprintf(stderr,
				"kivo_bench: the engine's blend loops do not take the %s on this screen "
				"(%d bits per pixel, red mask 0x%X)\n",
				c.what, screen->format->BitsPerPixel, screen->format->Rmask);
			return 1;
		}
		if (!blendsLikeSDL(c.src, c.srcrect, screen))
		{
			fprintf(stderr, "kivo_bench: the engine's blend of the %s differs from SDL's\n", c.what);
			return 1;
		}
	}

	TextFont text;
	if (!text.load(KIVO_BENCH_FONT))
	{
		fprintf(stderr, "kivo_bench: cannot read the default font %s\n", KIVO_BENCH_FONT);
		return 1;
	}
	const kivo::graphics::Graphics::AlignMode LEFT = kivo::graphics::Graphics::ALIGN_LEFT;
	std::vector<PlacedGlyph> lineGlyphs;
	text.layOutLine(TEXT_LINE, 0, 0, lineGlyphs);
	std::vector<PlacedGlyph> paragraphGlyphs = text.layOutParagraph(TEXT_PARAGRAPH, TEXT_WRAP);
	auto printLine = [&](int x, int y) { text.font->print(TEXT_LINE, (float) x, (float) y); };
	auto printParagraph = [&](int x, int y) {
		text.font->printf(TEXT_PARAGRAPH, (float) x, (float) y, TEXT_WRAP, LEFT);
	};
	if (!drawsTextLikeSDL(printLine, lineGlyphs, text, screen)
		|| !drawsTextLikeSDL(printParagraph, paragraphGlyphs, text, screen))
	{
		fprintf(stderr, "kivo_bench: the engine's text differs from SDL's blits of its glyphs\n");
		return 1;
	}
	long residentBefore = residentKiB("VmRSS");

	printf("kivo_bench: %dx%dx16 screen, SDL video driver \"%s\", processor time, median of %d repetitions\n",
		SCREEN_WIDTH, SCREEN_HEIGHT, getenv("SDL_VIDEODRIVER"), repetitions);

	// The engine's way blends from the prepared form, as images and glyphs
	// do; the same loops without it are timed as well.
	enum Blend
	{
		PREPARED,
		UNPREPARED,
		BY_SDL
	};
	std::vector<std::unique_ptr<Blitter::Prepared>> preparedForms;
	auto blitWith = [screen, &preparedForms](SDL_Surface *src, Blend blend) {
		preparedForms.emplace_back(new Blitter::Prepared(src));
		const Blitter::Prepared *prepared = preparedForms.back().get();
		return [screen, src, blend, prepared](int i) {
			SDL_Rect at = position(i);
			if (blend == BY_SDL)
				SDL_BlitSurface(src, nullptr, screen, &at);
			else
				Blitter::blit(src, nullptr, screen, &at, blend == PREPARED ? prepared : nullptr);
		};
	};
	const char *const PREPARED_WAY = "kivo: blend from the prepared form";
	const char *const UNPREPARED_WAY = "kivo: blend loop without the prepared form";
	const char *const GENERIC = "SDL_BlitSurface, generic per-pixel alpha (the same pixels)";
	const char *const DISPLAY = "SDL_BlitSurface of SDL_DisplayFormatAlpha (other pixels)";

	fillScreen(screen);
	run({"32x32 sprite, alpha 128 everywhere", true,
			{
				{PREPARED_WAY, blitWith(half.get(), PREPARED)},
				{UNPREPARED_WAY, blitWith(half.get(), UNPREPARED)},
				{GENERIC, blitWith(half.get(), BY_SDL)},
				{DISPLAY, blitWith(halfDisplay.get(), BY_SDL)},
			}},
		repetitions);

	run({"32x32 sprite, cut out: clear surround, opaque body, soft edge", true,
			{
				{PREPARED_WAY, blitWith(cutOut.get(), PREPARED)},
				{UNPREPARED_WAY, blitWith(cutOut.get(), UNPREPARED)},
				{GENERIC, blitWith(cutOut.get(), BY_SDL)},
				{DISPLAY, blitWith(cutOutDisplay.get(), BY_SDL)},
			}},
		repetitions);

	run({"8x13 glyph (opaque white, coverage as alpha)", true,
			{
				{PREPARED_WAY, blitWith(glyph.get(), PREPARED)},
				{UNPREPARED_WAY, blitWith(glyph.get(), UNPREPARED)},
				{GENERIC, blitWith(glyph.get(), BY_SDL)},
			}},
		repetitions);

	auto cell = [](int i) {
		SDL_Rect r = {(Sint16) (i % 8 * 16), (Sint16) (i / 8 % 8 * 16), 16, 16};
		return r;
	};
	Blitter::Prepared preparedSheet(sheet.get());
	run({"16x16 cell of a 128x128 sheet", true,
			{
				{"kivo: blend from the sheet's prepared form",
					[&](int i) {
						SDL_Rect at = position(i), part = cell(i);
						Blitter::blit(sheet.get(), &part, screen, &at, &preparedSheet);
					}},
				{"SDL_BlitSurface of the cell, generic per-pixel alpha",
					[&](int i) {
						SDL_Rect at = position(i), part = cell(i);
						SDL_BlitSurface(sheet.get(), &part, screen, &at);
					}},
			}},
		repetitions);

	TransformCache cache;
	TransformCache coldCache;
	{
		std::vector<SurfacePtr> ready = rotatedCopies(cutOut.get());
		run({"32x32 cut-out sprite rotated, the 360 whole degrees in turn", true,
				{
					{"kivo: cached copy, blend loop",
						[&](int i) {
							SDL_Rect at = position(i);
							cache.get(cutOut.get(), -(i % 360), 1, 1)->blit(screen, &at);
						}},
					{"kivo with the cache emptied every turn: new copy, blend loop",
						[&](int i) {
							if (i % 360 == 0)
								coldCache.clear();
							SDL_Rect at = position(i);
							coldCache.get(cutOut.get(), -(i % 360), 1, 1)->blit(screen, &at);
						}},
					{"rotozoomSurfaceXY + SDL_BlitSurface + SDL_FreeSurface",
						[&](int i) {
							SDL_Rect at = position(i);
							SDL_Surface *copy = rotozoomSurfaceXY(cutOut.get(), -(i % 360), 1, 1, SMOOTHING_OFF);
							SDL_BlitSurface(copy, nullptr, screen, &at);
							SDL_FreeSurface(copy);
						}},
					{"SDL_BlitSurface of a ready copy",
						[&](int i) {
							SDL_Rect at = position(i);
							SDL_BlitSurface(ready[i % 360].get(), nullptr, screen, &at);
						}},
				}},
			repetitions);
	}
	coldCache.clear();

	run({"32x32 cut-out sprite scaled by 2", true,
			{
				{"kivo: cached copy, blend loop",
					[&](int i) {
						SDL_Rect at = position(i);
						cache.get(cutOut.get(), 0, 2, 2)->blit(screen, &at);
					}},
				{"rotozoomSurfaceXY + SDL_BlitSurface + SDL_FreeSurface",
					[&](int i) {
						SDL_Rect at = position(i);
						SDL_Surface *copy = rotozoomSurfaceXY(cutOut.get(), 0, 2, 2, SMOOTHING_OFF);
						SDL_BlitSurface(copy, nullptr, screen, &at);
						SDL_FreeSurface(copy);
					}},
				{"SDL_BlitSurface of a ready copy",
					[&](int i) {
						SDL_Rect at = position(i);
						SDL_BlitSurface(doubledExample.get(), nullptr, screen, &at);
					}},
			}},
		repetitions);

	// The library calls behind the shape workloads, timed here on their own
	// and beside the Lua calls below.
	auto box = [&](int i) {
		SDL_Rect at = position(i);
		boxRGBA(screen, at.x, at.y, at.x + 15, at.y + 15, 255, 255, 255, 255);
	};
	auto line = [&](int i) {
		SDL_Rect at = position(i);
		lineRGBA(screen, at.x, at.y, at.x + 39, at.y + 19, 255, 255, 255, 255);
	};
	auto circle = [&](int i) {
		SDL_Rect at = position(i);
		filledCircleRGBA(screen, at.x + 8, at.y + 8, 8, 255, 255, 255, 255);
	};
	auto frame = [&](int) {
		boxRGBA(screen, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0, 0, 255);
		SDL_Flip(screen);
	};
	auto filledFrame = [&](int) {
		SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
		SDL_Flip(screen);
	};
	run({"shapes and frame, opaque white (library calls only)", false,
			{
				{"boxRGBA, 16x16 filled rectangle", box},
				{"lineRGBA, 40 pixels", line},
				{"filledCircleRGBA, radius 8", circle},
				{"frame: boxRGBA over the screen + SDL_Flip", frame},
				{"frame: SDL_FillRect of the screen + SDL_Flip", filledFrame},
			}},
		repetitions);

	auto blitText = [&](const std::vector<PlacedGlyph> &placed, const SurfacePtr *surfaces) {
		return [&placed, surfaces, screen](int i) {
			SDL_Rect at = position(i);
			blitGlyphs(placed, surfaces, at.x, at.y, screen);
		};
	};
	const char *const GLYPHS_GENERIC = "SDL_BlitSurface of each glyph, generic (the same pixels)";
	const char *const GLYPHS_DISPLAY = "SDL_BlitSurface of each glyph, display format (other pixels)";
	run({"text: a 40-character line, default font", true,
			{
				{"kivo: Font::print",
					[&](int i) {
						SDL_Rect at = position(i);
						printLine(at.x, at.y);
					}},
				{GLYPHS_GENERIC, blitText(lineGlyphs, text.glyphs)},
				{GLYPHS_DISPLAY, blitText(lineGlyphs, text.displayGlyphs)},
			}},
		repetitions);
	run({"text: 200 characters wrapped at 300 pixels, default font", true,
			{
				{"kivo: Font::printf",
					[&](int i) {
						SDL_Rect at = position(i);
						printParagraph(at.x, at.y);
					}},
				{GLYPHS_GENERIC, blitText(paragraphGlyphs, text.glyphs)},
				{GLYPHS_DISPLAY, blitText(paragraphGlyphs, text.displayGlyphs)},
			}},
		repetitions);

	// The prepared forms' cost beside their surfaces: the sprites above, the
	// default font's glyphs, and the largest form a 512x512 picture can
	// have (every pixel blended).
	size_t glyphBytes = 0, glyphSurfaceBytes = 0;
	for (const SurfacePtr &g : text.glyphs)
		if (g != nullptr)
		{
			glyphBytes += Blitter::Prepared::bytesFor(g.get());
			glyphSurfaceBytes += (size_t) g->pitch * g->h;
		}
	SurfacePtr large = newImageSurface(512, 512);
	for (int y = 0; y < 512; y++)
		for (int x = 0; x < 512; x++)
			pixel32(large.get(), x, y) = gradient(x, y) | 128;
	printf("\nprepared forms, bytes beside the surface's: 32x32 alpha 128 %zu (surface %d), 32x32 cut out %zu, "
		   "default font's glyphs %zu (surfaces %zu), 512x512 alpha 128 %zu (%.2f MiB; surface %d)\n",
		Blitter::Prepared::bytesFor(half.get()), half->pitch * half->h, Blitter::Prepared::bytesFor(cutOut.get()),
		glyphBytes, glyphSurfaceBytes, Blitter::Prepared::bytesFor(large.get()),
		Blitter::Prepared::bytesFor(large.get()) / 1048576.0, large->pitch * large->h);

	printf("\nmemory: peak resident %ld KiB (%ld KiB before the first workload); "
		   "transform cache: %zu copies, %zu of %zu KiB\n",
		residentKiB("VmHWM"), residentBefore, cache.getCount(), cache.getBytes() / 1024, cache.getBudget() / 1024);

	if (kivo != nullptr)
	{
		// The native references for the game's workloads, on the same
		// half-transparent sprite, sheet and positions.
		std::vector<SurfacePtr> ready = rotatedCopies(half.get());
		SurfacePtr halfDoubled = own(rotozoomSurfaceXY(half.get(), 0, 2, 2, SMOOTHING_OFF));
		const std::string NEW_COPY = "rotozoomSurfaceXY + SDL_BlitSurface + SDL_FreeSurface";
		const std::string READY_COPY = "SDL_BlitSurface of a ready copy";
		const std::vector<Way> natives = {
			{GENERIC, blitWith(half.get(), BY_SDL)},
			{DISPLAY, blitWith(halfDisplay.get(), BY_SDL)},
			{NEW_COPY,
				[&](int i) {
					SDL_Rect at = position(i);
					SDL_Surface *copy = rotozoomSurfaceXY(half.get(), -(i % 360), 1, 1, SMOOTHING_OFF);
					SDL_BlitSurface(copy, nullptr, screen, &at);
					SDL_FreeSurface(copy);
				}},
			{READY_COPY,
				[&](int i) {
					SDL_Rect at = position(i);
					SDL_BlitSurface(ready[i % 360].get(), nullptr, screen, &at);
				}},
			{NEW_COPY,
				[&](int i) {
					SDL_Rect at = position(i);
					SDL_Surface *copy = rotozoomSurfaceXY(half.get(), 0, 2, 2, SMOOTHING_OFF);
					SDL_BlitSurface(copy, nullptr, screen, &at);
					SDL_FreeSurface(copy);
				}},
			{READY_COPY,
				[&](int i) {
					SDL_Rect at = position(i);
					SDL_BlitSurface(halfDoubled.get(), nullptr, screen, &at);
				}},
			{"SDL_BlitSurface of the cell, generic per-pixel alpha",
				[&](int i) {
					SDL_Rect at = position(i), part = cell(i);
					SDL_BlitSurface(sheet.get(), &part, screen, &at);
				}},
			{"boxRGBA", box},
			{"lineRGBA", line},
			{"filledCircleRGBA", circle},
			{"boxRGBA over the screen + SDL_Flip", frame},
			{GLYPHS_GENERIC, blitText(lineGlyphs, text.glyphs)},
			{GLYPHS_DISPLAY, blitText(lineGlyphs, text.displayGlyphs)},
			{GLYPHS_GENERIC, blitText(paragraphGlyphs, text.glyphs)},
			{GLYPHS_DISPLAY, blitText(paragraphGlyphs, text.displayGlyphs)},
			{"SDL_FillRect of the screen + SDL_Flip", filledFrame},
		};

		// Each round times every native reference once and runs the game
		// once, so both see the machine in the same state.
		std::vector<int> counts;
		for (const Way &way : natives)
			counts.push_back(calibrate(way.op, REPETITION_NS));
		std::vector<std::vector<double>> nativeCosts(natives.size());
		std::map<std::string, std::vector<double>> luaCosts;
		long gamePeakKiB = -1;
		std::vector<double> firstFrameMs;
		long firstFramePeakKiB = -1;
		for (int r = 0; r < repetitions; r++)
		{
			double milliseconds = 0;
			long peakKiB = -1;
			if (!timeFirstFrame(kivo, milliseconds, peakKiB))
				return 1;
			firstFrameMs.push_back(milliseconds);
			firstFramePeakKiB = std::max(firstFramePeakKiB, peakKiB);
			for (size_t w = 0; w < natives.size(); w++)
				nativeCosts[w].push_back(microsecondsPerCall(natives[w].op, counts[w] * (r + 1), counts[w]));
			GameResults results;
			if (!runBenchGame(kivo, game, results))
				return 1;
			for (const auto &cost : results.costs)
				luaCosts[cost.first].push_back(cost.second);
			gamePeakKiB = std::max(gamePeakKiB, results.peakKiB);
		}
		std::vector<double> nativeMedian;
		for (const std::vector<double> &costs : nativeCosts)
			nativeMedian.push_back(median(costs));
		GameResults luaMedian;
		for (const auto &costs : luaCosts)
			luaMedian.costs[costs.first] = median(costs.second);

		printf("\n\nThrough the Lua API: %s running %s (a new process each round), one\n"
			   "call timed with os.clock with the loop around it taken off, beside native references\n"
			   "for the same work timed here in the same rounds; median of %d rounds\n"
			   "%-64s %9s %10s\n",
			kivo, game, repetitions, "", "us/call", "kivo/this");
		const LuaWorkload workloads[] = {
			{"sprite", "draw(sprite, x, y): 32x32, alpha 128", {GENERIC, DISPLAY}, {nativeMedian[0], nativeMedian[1]}},
			{"rotated", "draw(sprite, x, y, r): r through 360 whole degrees in turn",
				{NEW_COPY, READY_COPY, "unturned: " + std::string(DISPLAY)},
				{nativeMedian[2], nativeMedian[3], nativeMedian[1]}},
			{"scaled", "draw(sprite, x, y, 0, 2)", {NEW_COPY, READY_COPY}, {nativeMedian[4], nativeMedian[5]}},
			{"cell", "drawq(sheet, quad, x, y): 16x16 cell", {natives[6].label}, {nativeMedian[6]}},
			{"rectangle", "rectangle('fill', x, y, 15, 15): 16x16", {natives[7].label}, {nativeMedian[7]}},
			{"line", "line(x, y, x + 39, y + 19): 40 pixels", {natives[8].label}, {nativeMedian[8]}},
			{"circle", "circle('fill', x, y, 8, 16)", {natives[9].label}, {nativeMedian[9]}},
			{"frame", "clear() + present()", {natives[10].label, natives[15].label},
				{nativeMedian[10], nativeMedian[15]}},
			{"print", "print(line, x, y): 40 characters, default font", {GLYPHS_GENERIC, GLYPHS_DISPLAY},
				{nativeMedian[11], nativeMedian[12]}},
			{"printf", "printf(text, x, y, 300): 200 characters, default font", {GLYPHS_GENERIC, GLYPHS_DISPLAY},
				{nativeMedian[13], nativeMedian[14]}},
		};
		for (const LuaWorkload &w : workloads)
			printLuaWorkload(w, luaMedian);
		printf("\nmemory: the kivo process peaked at %ld KiB resident, this one at %ld KiB\n", gamePeakKiB,
			residentKiB("VmHWM"));
		printf("\nstart: %s with no game presented the default screen's first frame %.1f ms after being "
			   "started (median of %d starts), peak resident %ld KiB by then\n",
			kivo, median(firstFrameMs), repetitions, firstFramePeakKiB);
	}

	SDL_Quit();
	return 0;
}
