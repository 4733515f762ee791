// The engine's own alpha blend loops against SDL_BlitSurface, from the
// source's pixels and from their prepared form: every source level and alpha
// on every destination level, random sprites at random positions (negative,
// off-screen and at the ends of SDL's 16-bit rectangle fields) with random
// source rectangles and clip rectangles, and the surface pairs the loops
// leave to SDL. Any pixel, return value or reported rectangle that differs
// from SDL's fails. The prepared form's memory stays within its bound.
#include "modules/graphics/sdl/Blitter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

using kivo::graphics::sdl::Blitter;

namespace
{

struct Masks
{
	const char *name;
	Uint32 r, g, b, a;
};

const Masks IMAGE = {"image", 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
const Masks GLYPH = {"glyph", 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};

// Owns one SDL surface for the length of a test.
class Surface
{
public:
	explicit Surface(SDL_Surface *surface)
		: surface(surface)
	{
	}

	~Surface() { SDL_FreeSurface(surface); }

	SDL_Surface *get() const { return surface; }

	SDL_Surface *operator->() const { return surface; }

private:
	Surface(const Surface &) = delete;
	Surface &operator=(const Surface &) = delete;

	SDL_Surface *surface;
};

SDL_Surface *newSprite(const Masks &m, int w, int h)
{
	return SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, m.r, m.g, m.b, m.a);
}

SDL_Surface *newScreen(int w, int h)
{
	return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
}

Uint32 &pixel32(SDL_Surface *s, int x, int y)
{
	return reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch)[x];
}

Uint16 &pixel16(SDL_Surface *s, int x, int y)
{
	return reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch)[x];
}

SDL_Surface *copyOf(SDL_Surface *s)
{
	SDL_Surface *copy = SDL_ConvertSurface(s, s->format, s->flags);
	SDL_SetClipRect(copy, &s->clip_rect);
	return copy;
}

std::string rectText(const SDL_Rect *r)
{
	if (r == nullptr)
		return "null";
	std::ostringstream out;
	out << "(" << r->x << ", " << r->y << ", " << r->w << ", " << r->h << ")";
	return out.str();
}

// Blits src onto two copies of dst, once with SDL and once with the engine's
// loops (from the prepared form, when one is given), and describes the first
// difference (empty when there is none).
std::string compareWithSDL(SDL_Surface *src, const SDL_Rect *srcrect, SDL_Surface *dst, const SDL_Rect *dstrect,
	const Blitter::Prepared *prepared = nullptr)
{
	Surface bySDL(copyOf(dst));
	Surface byUs(copyOf(dst));
	SDL_Rect srcSDL = {0, 0, 0, 0}, srcUs = {0, 0, 0, 0}, dstSDL = {0, 0, 0, 0}, dstUs = {0, 0, 0, 0};
	if (srcrect != nullptr)
		srcSDL = srcUs = *srcrect;
	if (dstrect != nullptr)
		dstSDL = dstUs = *dstrect;

	int resultSDL = SDL_BlitSurface(src, srcrect ? &srcSDL : nullptr, bySDL.get(), dstrect ? &dstSDL : nullptr);
	int resultUs = Blitter::blit(src, srcrect ? &srcUs : nullptr, byUs.get(), dstrect ? &dstUs : nullptr, prepared);

	std::ostringstream out;
	std::string where = std::string(prepared ? "prepared, " : "") + "source rect " + rectText(srcrect)
		+ ", destination rect " + rectText(dstrect) + ", clip " + rectText(&dst->clip_rect) + ": ";
	if (resultSDL != resultUs)
		out << where << "result " << resultUs << ", SDL " << resultSDL;
	else if (dstrect != nullptr && memcmp(&dstSDL, &dstUs, sizeof(SDL_Rect)) != 0)
		out << where << "reported " << rectText(&dstUs) << ", SDL " << rectText(&dstSDL);
	else if (srcrect != nullptr && memcmp(&srcSDL, &srcUs, sizeof(SDL_Rect)) != 0)
		out << where << "source rect became " << rectText(&srcUs) << ", SDL " << rectText(&srcSDL);
	else if (memcmp(bySDL->pixels, byUs->pixels, (size_t) dst->h * dst->pitch) != 0)
	{
		int bpp = dst->format->BytesPerPixel;
		for (int y = 0; y < dst->h && out.tellp() == 0; y++)
		{
			const Uint8 *rowSDL = static_cast<const Uint8 *>(bySDL->pixels) + y * dst->pitch;
			const Uint8 *rowUs = static_cast<const Uint8 *>(byUs->pixels) + y * dst->pitch;
			for (int x = 0; x < dst->w; x++)
				if (memcmp(rowSDL + x * bpp, rowUs + x * bpp, bpp) != 0)
				{
					out << where << "pixel (" << x << ", " << y << ") differs";
					if (bpp == 2)
						out << ": " << std::hex << pixel16(byUs.get(), x, y) << ", SDL " << pixel16(bySDL.get(), x, y);
					break;
				}
		}
	}
	return out.str();
}

void PrintTo(const Masks &m, std::ostream *out)
{
	*out << m.name << " layout";
}

class BlitterLayout : public ::testing::TestWithParam<Masks>
{};

// Each row of a 256x256 sprite has one alpha, each column one colour level
// (a different one per channel); painted on every destination level, this
// covers every source level, alpha and destination level of each channel,
// blended from the pixels and from the prepared form. The opaque row mixes
// pixels that are copied with ones whose result depends on the destination.
TEST_P(BlitterLayout, EveryLevelAndAlphaMatchesSDL)
{
	const Masks &m = GetParam();
	Surface sprite(newSprite(m, 256, 256));
	Surface screen(newScreen(256, 256));
	ASSERT_TRUE(Blitter::handles(sprite.get(), screen.get()));

	for (int shift = 0; shift < 256; shift += 85)
	{
		for (int y = 0; y < 256; y++)
			for (int x = 0; x < 256; x++)
				pixel32(sprite.get(), x, y) = SDL_MapRGBA(sprite->format, x, (255 - x + shift) & 255, x ^ shift, y);
		Blitter::Prepared prepared(sprite.get());
		ASSERT_TRUE(prepared.fits(sprite.get()));
		for (int level = 0; level < 64; level++)
		{
			Uint16 background = (Uint16) (((level & 31) << 11) | (level << 5) | (31 - (level & 31)));
			for (int y = 0; y < 256; y++)
				for (int x = 0; x < 256; x++)
					pixel16(screen.get(), x, y) = background;
			const Blitter::Prepared *const ways[] = {nullptr, &prepared};
			for (const Blitter::Prepared *given : ways)
			{
				std::string difference = compareWithSDL(sprite.get(), nullptr, screen.get(), nullptr, given);
				ASSERT_EQ(difference, "") << "level " << level << ", colour shift " << shift;
			}
		}
	}
}

// What a sprite's alpha looks like: none, all opaque, a cut-out with both,
// and anything.
enum AlphaKind
{
	TRANSPARENT,
	OPAQUE,
	CUT_OUT,
	ANY,
	ALPHA_KINDS
};

Uint32 randomAlpha(AlphaKind kind, std::mt19937 &rng)
{
	switch (kind)
	{
	case TRANSPARENT:
		return 0;
	case OPAQUE:
		return 255;
	case CUT_OUT:
	{
		Uint32 pick = rng() % 4;
		return pick == 0 ? 0 : pick == 1 ? 255 : rng() % 256;
	}
	default:
		return rng() % 256;
	}
}

// A coordinate for a rectangle field: mostly near the screen, sometimes at
// the ends of the 16-bit range where SDL's own arithmetic wraps.
Sint16 randomPosition(std::mt19937 &rng, int low, int high)
{
	switch (rng() % 16)
	{
	case 0:
		return (Sint16) (32767 - rng() % 64);
	case 1:
		return (Sint16) (-32768 + (int) (rng() % 64));
	default:
		return (Sint16) (low + (int) (rng() % (unsigned) (high - low + 1)));
	}
}

// One colour for a random sprite's pixel, given its alpha.
typedef Uint32 (*Paint)(SDL_Surface *sprite, Uint32 alpha, std::mt19937 &rng);

Uint32 anyColour(SDL_Surface *sprite, Uint32 alpha, std::mt19937 &rng)
{
	Uint8 r = (Uint8) (rng() % 256), g = (Uint8) (rng() % 256), b = (Uint8) (rng() % 256);
	return SDL_MapRGBA(sprite->format, r, g, b, (Uint8) alpha);
}

// A TrueType glyph is white with its coverage as alpha; now and then a
// pixel of another colour, as in an image font, or one with a single
// channel below 255, stands among the white ones.
Uint32 mostlyWhite(SDL_Surface *sprite, Uint32 alpha, std::mt19937 &rng)
{
	Uint8 level[3] = {255, 255, 255};
	switch (rng() % 16)
	{
	case 0:
		for (Uint8 &l : level)
			l = (Uint8) (rng() % 256);
		break;
	case 1:
		level[rng() % 3] = (Uint8) (254 - rng() % 8);
		break;
	default:
		break;
	}
	return SDL_MapRGBA(sprite->format, level[0], level[1], level[2], (Uint8) alpha);
}

// Random sprites painted by paint, drawn at random places and through random
// clip rectangles, from their pixels and from their prepared form.
void randomSpritesMatchSDL(const Masks &m, unsigned seed, Paint paint)
{
	std::mt19937 rng(seed);
	Surface screen(newScreen(320, 240));
	for (int y = 0; y < 240; y++)
		for (int x = 0; x < 320; x++)
			pixel16(screen.get(), x, y) = (Uint16) rng();

	for (int round = 0; round < 1500; round++)
	{
		int w = 1 + (int) (rng() % 40), h = 1 + (int) (rng() % 40);
		Surface sprite(newSprite(m, w, h));
		AlphaKind kind = (AlphaKind) (rng() % ALPHA_KINDS);
		for (int y = 0; y < h; y++)
			for (int x = 0; x < w; x++)
				pixel32(sprite.get(), x, y) = paint(sprite.get(), randomAlpha(kind, rng), rng);
		// Clear margins of random widths, whole rows among them, as around a
		// turned copy's picture, so that the runs start and end inside rows.
		if (rng() % 2 == 0)
			for (int y = 0; y < h; y++)
			{
				int left = (int) (rng() % (w + 1)), right = (int) (rng() % (w + 1));
				for (int x = 0; x < w; x++)
					if (x < left || w - x <= right)
						pixel32(sprite.get(), x, y) &= ~sprite->format->Amask;
			}
		Blitter::Prepared prepared(sprite.get());
		ASSERT_TRUE(prepared.fits(sprite.get()));

		SDL_Rect clip = {0, 0, 320, 240};
		if (rng() % 3 == 0)
		{
			clip.x = (Sint16) (rng() % 340) - 10;
			clip.y = (Sint16) (rng() % 260) - 10;
			clip.w = (Uint16) (rng() % 200);
			clip.h = (Uint16) (rng() % 200);
		}
		SDL_SetClipRect(screen.get(), &clip);

		SDL_Rect source = {
			randomPosition(rng, -20, 50), randomPosition(rng, -20, 50), (Uint16) (rng() % 60), (Uint16) (rng() % 60)};
		SDL_Rect destination = {
			randomPosition(rng, -60, 380), randomPosition(rng, -60, 300), (Uint16) rng(), (Uint16) rng()};
		bool wholeSource = rng() % 2 == 0;
		bool atCorner = rng() % 20 == 0;

		const Blitter::Prepared *const ways[] = {nullptr, &prepared};
		for (const Blitter::Prepared *given : ways)
		{
			std::string difference = compareWithSDL(
				sprite.get(), wholeSource ? nullptr : &source, screen.get(), atCorner ? nullptr : &destination, given);
			ASSERT_EQ(difference, "") << "round " << round << ", sprite " << w << "x" << h;
		}
	}
}

TEST_P(BlitterLayout, RandomSpritesPositionsAndClipsMatchSDL)
{
	const Masks &m = GetParam();
	randomSpritesMatchSDL(m, m.r == IMAGE.r ? 1234 : 5678, anyColour);
}

// White pixels, as in every TrueType glyph, in every alpha on every
// destination level of each channel, then in glyph-like sprites.
TEST_P(BlitterLayout, WhiteSpritesMatchSDL)
{
	const Masks &m = GetParam();
	Surface sprite(newSprite(m, 64, 256));
	Surface screen(newScreen(64, 256));
	for (int y = 0; y < 256; y++)
		for (int x = 0; x < 64; x++)
			pixel32(sprite.get(), x, y) = SDL_MapRGBA(sprite->format, 255, 255, 255, (Uint8) y);
	// Column x holds red and blue level x & 31 (in both orders), green x.
	for (int y = 0; y < 256; y++)
		for (int x = 0; x < 64; x++)
			pixel16(screen.get(), x, y) = (Uint16) (((x & 31) << 11) | (x << 5) | (31 - (x & 31)));
	Blitter::Prepared prepared(sprite.get());
	ASSERT_EQ(compareWithSDL(sprite.get(), nullptr, screen.get(), nullptr), "");
	ASSERT_EQ(compareWithSDL(sprite.get(), nullptr, screen.get(), nullptr, &prepared), "");

	randomSpritesMatchSDL(m, m.r == IMAGE.r ? 4321 : 8765, mostlyWhite);
}

// What the prepared form holds, row by row: nothing for clear pixels, two
// bytes for each opaque pixel in a run of at least MIN_COPY_RUN that can be
// copied, seven for every other visible pixel; six per run and twelve per
// row. 'o' is opaque and copied as it is, '7' opaque with a level whose cut
// bits are all ones (its result depends on the destination), 'h' half
// transparent, '.' clear.
TEST_P(BlitterLayout, PreparedFormCostsWhatItsRunsNeed)
{
	const Masks &m = GetParam();
	struct Row
	{
		const char *pixels;
		size_t runs, copied, blended;
	};
	const Row rows[] = {
		{"............", 0, 0, 0},
		{"oooooooooooo", 1, 12, 0},
		{"..oooo..h...", 2, 4, 1},
		{"ooo.hhhh.ooo", 3, 0, 10},
		{"oooo7oooohh.", 4, 8, 3},
		{"7777777777.h", 2, 0, 11},
		{"h.h.h.h.h.h.", 6, 0, 6},
	};
	const int w = 12, h = sizeof(rows) / sizeof(rows[0]);
	Surface sprite(newSprite(m, w, h));
	size_t expected = (size_t) (h + 1) * 12;
	for (int y = 0; y < h; y++)
	{
		for (int x = 0; x < w; x++)
		{
			char c = rows[y].pixels[x];
			Uint8 level = c == '7' ? 0x47 : (Uint8) (0x40 + x % 3);
			Uint8 alpha = c == '.' ? 0 : c == 'h' ? 128 : 255;
			pixel32(sprite.get(), x, y) = SDL_MapRGBA(sprite->format, level, level, level, alpha);
		}
		expected += rows[y].runs * 6 + rows[y].copied * 2 + rows[y].blended * 7;
	}
	Blitter::Prepared prepared(sprite.get());
	EXPECT_EQ(prepared.getBytes(), expected);
	EXPECT_EQ(Blitter::Prepared::bytesFor(sprite.get()), expected);

	Surface screen(newScreen(20, 10));
	std::mt19937 rng(3);
	for (int y = 0; y < 10; y++)
		for (int x = 0; x < 20; x++)
			pixel16(screen.get(), x, y) = (Uint16) rng();
	SDL_Rect at = {3, 1, 0, 0};
	EXPECT_EQ(compareWithSDL(sprite.get(), nullptr, screen.get(), &at, &prepared), "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, BlitterLayout, ::testing::Values(IMAGE, GLYPH),
	[](const ::testing::TestParamInfo<Masks> &info) { return std::string(info.param.name); });

// Which source flags and surface formats the loops take, and SDL's result
// for every one of them: a colour key changes nothing under per-pixel alpha
// (SDL_gfx's rotated copies carry one, with the request for run-length
// encoding), while a source SDL would run-length encode, and every other
// format, is left to SDL.
TEST(Blitter, FlagsAndFormatsGiveSDLsResult)
{
	const Masks RGB565 = {"565", 0xF800, 0x07E0, 0x001F, 0};
	const Masks ARGB = {"argb", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
	const Uint32 KEY = 0xFFFFFF80;
	struct Case
	{
		const char *name;
		int srcDepth;
		Masks src;
		int dstDepth;
		Masks dst;
		void (*prepare)(SDL_Surface *);
		bool handled;
	};
	const Case cases[] = {
		{"colour key", 32, IMAGE, 16, RGB565, [](SDL_Surface *s) { SDL_SetColorKey(s, SDL_SRCCOLORKEY, KEY); }, true},
		{"colour key asking for encoding", 32, GLYPH, 16, RGB565,
			[](SDL_Surface *s) { SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, KEY); }, true},
		{"alpha asking for encoding", 32, IMAGE, 16, RGB565,
			[](SDL_Surface *s) { SDL_SetAlpha(s, SDL_SRCALPHA | SDL_RLEACCEL, 255); }, false},
		{"no alpha blending", 32, IMAGE, 16, RGB565, [](SDL_Surface *s) { SDL_SetAlpha(s, 0, 255); }, false},
		{"display format source", 32, ARGB, 16, RGB565, nullptr, false},
		{"24-bit source", 24, {"", 0xFF0000, 0x00FF00, 0x0000FF, 0}, 16, RGB565, nullptr, false},
		{"15-bit destination", 32, IMAGE, 16, {"", 0x7C00, 0x03E0, 0x001F, 0}, nullptr, false},
		{"32-bit destination", 32, GLYPH, 32, {"", 0xFF0000, 0x00FF00, 0x0000FF, 0}, nullptr, false},
	};
	std::mt19937 rng(99);
	for (const Case &c : cases)
	{
		Surface sprite(SDL_CreateRGBSurface(SDL_SRCALPHA, 24, 20, c.srcDepth, c.src.r, c.src.g, c.src.b, c.src.a));
		for (Uint8 *p = static_cast<Uint8 *>(sprite->pixels), *end = p + sprite->h * sprite->pitch; p < end; p++)
			*p = (Uint8) rng();
		if (c.srcDepth == 32)
			for (int y = 0; y < sprite->h; y += 2)
				for (int x = 0; x < sprite->w; x += 3)
					pixel32(sprite.get(), x, y) = KEY;
		if (c.prepare != nullptr)
			c.prepare(sprite.get());
		Surface screen(SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, c.dstDepth, c.dst.r, c.dst.g, c.dst.b, c.dst.a));
		for (Uint8 *p = static_cast<Uint8 *>(screen->pixels), *end = p + screen->h * screen->pitch; p < end; p++)
			*p = (Uint8) rng();

		EXPECT_EQ(Blitter::handles(sprite.get(), screen.get()), c.handled) << c.name;
		const SDL_Rect places[] = {{-5, 30, 0, 0}, {50, -3, 0, 0}, {20, 10, 0, 0}};
		for (const SDL_Rect &at : places)
			EXPECT_EQ(compareWithSDL(sprite.get(), nullptr, screen.get(), &at), "") << c.name;
	}
}

// A prepared form is made only of the sources the loops take, and one made
// of a surface of another size is not used.
TEST(Blitter, PreparedOnlyForTheLoopsSourcesAndOnlyWhenItFits)
{
	Surface opaque(SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0));
	Surface rgb565(newScreen(8, 8));
	for (SDL_Surface *s : {opaque.get(), rgb565.get(), (SDL_Surface *) nullptr})
	{
		Blitter::Prepared prepared(s);
		EXPECT_TRUE(prepared.isEmpty());
		EXPECT_EQ(prepared.getBytes(), 0u);
		EXPECT_EQ(Blitter::Prepared::bytesFor(s), 0u);
	}

	std::mt19937 rng(99);
	Surface sprite(newSprite(IMAGE, 12, 10));
	for (int y = 0; y < 10; y++)
		for (int x = 0; x < 12; x++)
			pixel32(sprite.get(), x, y) = rng() | 1;
	Surface screen(newScreen(40, 30));
	for (int y = 0; y < 30; y++)
		for (int x = 0; x < 40; x++)
			pixel16(screen.get(), x, y) = (Uint16) rng();
	// Of a shorter, a narrower and a larger sprite, all clear.
	const int sizes[][2] = {{12, 9}, {11, 10}, {13, 11}};
	SDL_Rect at = {5, 6, 0, 0};
	for (const int *size : sizes)
	{
		Surface other(newSprite(IMAGE, size[0], size[1]));
		Blitter::Prepared prepared(other.get());
		EXPECT_FALSE(prepared.fits(sprite.get()));
		EXPECT_EQ(compareWithSDL(sprite.get(), nullptr, screen.get(), &at, &prepared), "");
	}
}

// The most a prepared form can take is 7 bytes per pixel, 18 per row and 12
// more, whatever the picture: a 512x512 one stays within 2 MiB beyond its
// surface. Every blended pixel, every other one, runs of copied pixels
// between blended ones and short opaque runs between clear pixels are the
// costliest pictures.
TEST(Blitter, PreparedFormsStayWithinTheirBound)
{
	const int side = 512;
	const size_t bound = (size_t) side * side * 7 + (size_t) side * 18 + 12;
	ASSERT_LE(bound, 2u * 1024 * 1024);
	typedef Uint8 (*Alpha)(int x, int y);
	const Alpha patterns[] = {
		[](int, int) -> Uint8 { return 128; },
		[](int x, int) -> Uint8 { return x % 2 == 0 ? 128 : 0; },
		[](int x, int) -> Uint8 { return x % 5 == 4 ? 128 : 255; },
		[](int x, int) -> Uint8 { return x % 4 == 3 ? 0 : 255; },
		[](int x, int y) -> Uint8 { return (x + y) % 3 == 0 ? 0
										: (x + y) % 3 == 1  ? 255
															: 1; },
	};
	for (const Alpha &alpha : patterns)
	{
		Surface picture(newSprite(IMAGE, side, side));
		for (int y = 0; y < side; y++)
			for (int x = 0; x < side; x++)
				pixel32(picture.get(), x, y) = SDL_MapRGBA(picture->format, (Uint8) x, (Uint8) y, 16, alpha(x, y));
		Blitter::Prepared prepared(picture.get());
		ASSERT_TRUE(prepared.fits(picture.get()));
		EXPECT_LE(prepared.getBytes(), bound);
	}
}

TEST(Blitter, LockedDestinationIsRefusedLikeSDL)
{
	Surface sprite(newSprite(IMAGE, 8, 8));
	SDL_FillRect(sprite.get(), nullptr, 0xFFFFFFFF);
	Surface screen(newScreen(16, 16));
	SDL_FillRect(screen.get(), nullptr, 0);
	ASSERT_EQ(SDL_LockSurface(screen.get()), 0);
	EXPECT_EQ(Blitter::blit(sprite.get(), nullptr, screen.get(), nullptr), -1);
	SDL_UnlockSurface(screen.get());
	EXPECT_EQ(pixel16(screen.get(), 0, 0), 0);
	EXPECT_EQ(Blitter::blit(sprite.get(), nullptr, screen.get(), nullptr), 0);
	EXPECT_EQ(pixel16(screen.get(), 0, 0), 0xFFFF);
}

} // anonymous namespace
