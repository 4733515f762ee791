// Text on the 16-bit screen: where every glyph of print, the line breaks of
// multi-line print and the wrapping and alignment of printf land, pixel for
// pixel, with an image font whose advances are known; TrueType glyphs drawn
// white with their coverage as alpha; and the measurements.
#include "common/StrongRef.h"
#include "modules/filesystem/FileData.h"
#include "modules/font/FontData.h"
#include "modules/font/ImageRasterizer.h"
#include "modules/font/freetype/Font.h"
#include "modules/graphics/sdl/Font.h"
#include "modules/image/sdl/ImageData.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using kivo::StrongRef;
using kivo::graphics::Graphics;
using kivo::graphics::sdl::Font;
using kivo::image::pixel;

namespace
{

const int SCREEN_WIDTH = 160;
const int SCREEN_HEIGHT = 48;
const Uint8 BACKGROUND[3] = {24, 40, 96};

// The test font, four pixels high: a space three columns wide (transparent),
// "a" and "b" eight columns of opaque red and green, each followed by a
// separator run of two (so their advances are 5, 10 and 10), and a last
// glyph "c" four columns of opaque blue with no separator after it (advance
// 4). The colours lose nothing in RGB565, so a drawn glyph is exactly its
// colour on the screen.
const pixel SEPARATOR = {255, 0, 255, 255};
const pixel CLEAR = {0, 0, 0, 0};
const pixel RED = {248, 0, 0, 255};
const pixel GREEN = {0, 252, 0, 255};
const pixel BLUE = {0, 0, 248, 255};
const int GLYPH_HEIGHT = 4;

struct Column
{
	pixel colour;
	int count;
};

kivo::image::ImageData *makeFontImage()
{
	const Column columns[] = {
		{SEPARATOR, 1},
		{CLEAR, 3},
		{SEPARATOR, 2},
		{RED, 8},
		{SEPARATOR, 2},
		{GREEN, 8},
		{SEPARATOR, 2},
		{BLUE, 4},
	};
	int width = 0;
	for (const Column &c : columns)
		width += c.count;
	auto *image = new kivo::image::sdl::ImageData(width, GLYPH_HEIGHT);
	int x = 0;
	for (const Column &c : columns)
	{
		for (int i = 0; i < c.count; i++, x++)
		{
			for (int y = 0; y < GLYPH_HEIGHT; y++)
				image->setPixel(x, y, c.colour);
		}
	}
	return image;
}

Font *makeImageFont()
{
	StrongRef<kivo::image::ImageData> image(makeFontImage());
	const unsigned short codes[] = {' ', 'a', 'b', 'c'};
	StrongRef<kivo::font::Rasterizer> rasterizer(new kivo::font::ImageRasterizer(image.get(), codes, 4));
	StrongRef<kivo::font::FontData> data(new kivo::font::FontData(rasterizer.get()));
	return new Font(data.get());
}

Uint16 &pixel16(SDL_Surface *s, int x, int y)
{
	return reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch)[x];
}

// A glyph expected on the screen: its code and the top left corner.
struct Placed
{
	char code;
	int x, y;
};

// Opens the screen once for every test of this file, on SDL's dummy video
// driver unless SDL_VIDEODRIVER says otherwise.
class Text : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		if (getenv("SDL_VIDEODRIVER") == nullptr)
			setenv("SDL_VIDEODRIVER", "dummy", 1);
		ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
		ASSERT_NE(SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 16, 0), nullptr) << SDL_GetError();
	}

	static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

	void SetUp() override
	{
		screen = SDL_GetVideoSurface();
		ASSERT_NE(screen, nullptr);
		ASSERT_EQ(screen->format->BitsPerPixel, 16);
		clear(screen);
		expected = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, 16, screen->format->Rmask,
			screen->format->Gmask, screen->format->Bmask, 0);
		ASSERT_NE(expected, nullptr);
		clear(expected);
		useFont(makeImageFont());
	}

	void TearDown() override
	{
		useFont(nullptr);
		SDL_FreeSurface(expected);
	}

	static void clear(SDL_Surface *s)
	{
		SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, BACKGROUND[0], BACKGROUND[1], BACKGROUND[2]));
	}

	// Paints the glyphs where they should land on the expected screen.
	void expect(const std::vector<Placed> &glyphs)
	{
		for (const Placed &g : glyphs)
		{
			pixel colour;
			int width;
			switch (g.code)
			{
			case 'a':
				colour = RED;
				width = 8;
				break;
			case 'b':
				colour = GREEN;
				width = 8;
				break;
			case 'c':
				colour = BLUE;
				width = 4;
				break;
			default:
				continue;
			}
			SDL_Rect r = {(Sint16) g.x, (Sint16) g.y, (Uint16) width, (Uint16) GLYPH_HEIGHT};
			SDL_FillRect(expected, &r, SDL_MapRGB(expected->format, colour.r, colour.g, colour.b));
		}
	}

	// The first pixel where the screen differs from the expected one.
	std::string difference() const
	{
		for (int y = 0; y < SCREEN_HEIGHT; y++)
		{
			for (int x = 0; x < SCREEN_WIDTH; x++)
			{
				if (pixel16(screen, x, y) != pixel16(expected, x, y))
				{
					std::ostringstream out;
					out << "at (" << x << ", " << y << "): drawn 0x" << std::hex << pixel16(screen, x, y)
						<< ", expected 0x" << pixel16(expected, x, y);
					return out.str();
				}
			}
		}
		return "";
	}

	// The default font at 12 pixels.
	static kivo::font::FontData *makeDefaultFontData()
	{
		std::ifstream in("/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf", std::ios::binary);
		std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		if (bytes.size() != 65932u)
			return nullptr;
		StrongRef<kivo::font::freetype::Font> module(new kivo::font::freetype::Font());
		StrongRef<kivo::filesystem::FileData> file(new kivo::filesystem::FileData((int) bytes.size(), "Vera.ttf"));
		memcpy(file->getData(), bytes.data(), bytes.size());
		StrongRef<kivo::font::Rasterizer> rasterizer(module->newRasterizer(file.get(), 12));
		return module->newFontData(rasterizer.get());
	}

	// A surface made here from a TrueType glyph's data, as SDL would blit
	// it: white with the coverage as alpha.
	static SDL_Surface *makeReference(kivo::font::GlyphData *g)
	{
		SDL_Surface *reference = SDL_CreateRGBSurface(
			SDL_SRCALPHA, g->getWidth(), g->getHeight(), 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
		if (reference == nullptr)
			return nullptr;
		const Uint8 *source = static_cast<const Uint8 *>(g->getData());
		for (int row = 0; row < g->getHeight(); row++)
		{
			for (int column = 0; column < g->getWidth(); column++, source += 2)
			{
				Uint32 *p = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(reference->pixels) + row * reference->pitch)
					+ column;
				*p = 0x00FFFFFF | ((Uint32) source[1] << 24);
			}
		}
		return reference;
	}

	void useFont(Font *f)
	{
		if (font != nullptr)
			font->release();
		font = f;
	}

	SDL_Surface *screen = nullptr;
	SDL_Surface *expected = nullptr;
	Font *font = nullptr;
};

TEST_F(Text, ImageFontMetrics)
{
	EXPECT_EQ(font->getWidth('a'), 10);
	EXPECT_EQ(font->getWidth(' '), 5);
	EXPECT_EQ(font->getWidth('c'), 4);
	EXPECT_EQ(font->getWidth('z'), 0);
	EXPECT_EQ(font->getWidth(""), 0);
	EXPECT_EQ(font->getWidth("ab c"), 29);
	EXPECT_FLOAT_EQ(font->getHeight(), 4 / 1.25f);
	EXPECT_FLOAT_EQ(font->getLineHeight(), 1.25f);
	font->setLineHeight(2.5f);
	EXPECT_FLOAT_EQ(font->getHeight(), 1.6f);
}

TEST_F(Text, SpacingScalesEveryAdvanceAndTruncates)
{
	font->setSpacing(1.5f);
	// 10 * 1.5 = 15 each; 5 * 1.5 = 7.5 truncates to 7 on top of 15.
	EXPECT_EQ(font->getWidth("aa"), 30);
	EXPECT_EQ(font->getWidth("a "), 22);
	// A single character's width ignores the spacing.
	EXPECT_EQ(font->getWidth('a'), 10);
}

struct WrapCase
{
	const char *name;
	const char *text;
	float wrap;
	int widest;
	int lines;
};

TEST_F(Text, GetWrapMeasuresBeforeAddingEachCharacter)
{
	const WrapCase cases[] = {
		{"empty text", "", 100, 0, 0},
		{"fits", "abc", 1000, 24, 1},
		// aa(20) then " " is added at 20, not past 30; b at 25; the second b
		// sees 35 > 30 and breaks after "aa".
		{"breaks at the last space", "aa bb", 30, 20, 2},
		{"no space never breaks", "aaaaaaaa", 10, 80, 1},
		{"line feeds are plain characters", "a\nb", 5, 20, 1},
		{"the remainder can be the widest", "a bbbb", 10, 40, 2},
		{"several breaks", "a a a a", 1, 10, 4},
		{"exactly the wrap width does not break", "a ab", 25, 35, 1},
	};
	for (const WrapCase &c : cases)
	{
		int lines = 0;
		EXPECT_EQ(font->getWrap(c.text, c.wrap, &lines), c.widest) << c.name;
		EXPECT_EQ(lines, c.lines) << c.name;
	}
	EXPECT_EQ(font->getWrap("abc", 1000, nullptr), 24);
}

struct PrintCase
{
	const char *name;
	const char *text;
	float x, y;
	std::vector<Placed> glyphs;
};

TEST_F(Text, PrintPutsEachGlyphAtThePen)
{
	const PrintCase cases[] = {
		{"one glyph", "a", 3, 2, {{'a', 3, 2}}},
		{"advances", "abc", 3, 2, {{'a', 3, 2}, {'b', 13, 2}, {'c', 23, 2}}},
		{"a space moves the pen", "a b", 0, 0, {{'a', 0, 0}, {'b', 15, 0}}},
		{"positions truncate toward zero", "a", 10.9f, 5.7f, {{'a', 10, 5}}},
		{"clipped at the left and top", "ab", -12, -2, {{'a', -12, -2}, {'b', -2, -2}}},
		{"clipped at the right and bottom", "ab", 150, 46, {{'a', 150, 46}, {'b', 160, 46}}},
		{"codes without a glyph draw nothing", "azb", 0, 0, {{'a', 0, 0}, {'b', 10, 0}}},
		{"empty text", "", 0, 0, {}},
	};
	for (const PrintCase &c : cases)
	{
		clear(screen);
		clear(expected);
		font->print(c.text, c.x, c.y);
		expect(c.glyphs);
		EXPECT_EQ(difference(), "") << c.name;
	}
}

TEST_F(Text, PrintLinesBreaksAtLineFeeds)
{
	const PrintCase cases[] = {
		{"two lines", "a\nb", 10, 20, {{'a', 10, 20}, {'b', 10, 24}}},
		{"a trailing line feed", "a\n", 0, 0, {{'a', 0, 0}}},
		{"empty lines count", "\n\nc", 0, 0, {{'c', 0, 8}}},
		{"no line feed", "ab", 1, 1, {{'a', 1, 1}, {'b', 11, 1}}},
		{"text stops at a zero byte", "a\0b", 0, 0, {{'a', 0, 0}}},
	};
	for (const PrintCase &c : cases)
	{
		clear(screen);
		clear(expected);
		font->printLines(c.text, c.x, c.y);
		expect(c.glyphs);
		EXPECT_EQ(difference(), "") << c.name;
	}

	// The single-line form draws a line feed as its own (empty) glyph, so
	// the next glyph follows on the same line.
	clear(screen);
	clear(expected);
	font->print("a\nc", 10, 20, 0, 1, 1);
	expect({{'a', 10, 20}, {'c', 20, 20}});
	EXPECT_EQ(difference(), "");
}

TEST_F(Text, LinesAdvanceByTheFontHeightWhateverTheLineHeight)
{
	font->setLineHeight(2.5f);
	font->printLines("a\nb", 0, 0);
	expect({{'a', 0, 0}, {'b', 0, 4}});
	EXPECT_EQ(difference(), "");

	clear(screen);
	clear(expected);
	font->printf("a b", 0, 0, 1, Graphics::ALIGN_LEFT);
	expect({{'a', 0, 0}, {'b', 0, 4}});
	EXPECT_EQ(difference(), "");
}

struct PrintfCase
{
	const char *name;
	const char *text;
	float x, y, wrap;
	Graphics::AlignMode align;
	std::vector<Placed> glyphs;
};

TEST_F(Text, PrintfWrapsAtSpacesAndAligns)
{
	const PrintfCase cases[] = {
		// The break happens at the first b, whose width is then not counted,
		// so the second b does not break again.
		{"break at the last space", "aa bb", 0, 0, 30, Graphics::ALIGN_LEFT,
			{{'a', 0, 0}, {'a', 10, 0}, {'b', 0, 4}, {'b', 10, 4}}},
		{"the character that breaks is not counted on the new line", "a b c", 0, 0, 15, Graphics::ALIGN_LEFT,
			{{'a', 0, 0}, {'b', 0, 4}, {'c', 15, 4}}},
		{"no space, no break", "aaaaaaaa", 0, 0, 10, Graphics::ALIGN_LEFT,
			{{'a', 0, 0}, {'a', 10, 0}, {'a', 20, 0}, {'a', 30, 0}, {'a', 40, 0}, {'a', 50, 0}, {'a', 60, 0},
				{'a', 70, 0}}},
		{"exactly the wrap width does not break", "a a", 0, 0, 25, Graphics::ALIGN_LEFT, {{'a', 0, 0}, {'a', 15, 0}}},
		{"center", "ab", 0, 0, 100, Graphics::ALIGN_CENTER, {{'a', 40, 0}, {'b', 50, 0}}},
		{"center rounds up", "abc", 0.5f, 0.25f, 100, Graphics::ALIGN_CENTER,
			{{'a', 39, 1}, {'b', 49, 1}, {'c', 59, 1}}},
		{"right", "ab", 0, 0, 100, Graphics::ALIGN_RIGHT, {{'a', 80, 0}, {'b', 90, 0}}},
		{"right of each line", "ab c", 10, 2, 25, Graphics::ALIGN_RIGHT, {{'a', 15, 2}, {'b', 25, 2}, {'c', 31, 6}}},
		{"line feeds always break", "a\n\nb", 5, 0, 100, Graphics::ALIGN_LEFT, {{'a', 5, 0}, {'b', 5, 8}}},
		{"a word longer than the wrap runs past it", "c aaa", 0, 0, 15, Graphics::ALIGN_LEFT,
			{{'c', 0, 0}, {'a', 0, 4}, {'a', 10, 4}, {'a', 20, 4}}},
		{"other alignments are left", "ab", 7, 0, 100, Graphics::ALIGN_INVALID, {{'a', 7, 0}, {'b', 17, 0}}},
		{"text stops at a zero byte", "a\0b", 0, 0, 100, Graphics::ALIGN_LEFT, {{'a', 0, 0}}},
		{"empty text", "", 0, 0, 100, Graphics::ALIGN_CENTER, {}},
	};
	for (const PrintfCase &c : cases)
	{
		clear(screen);
		clear(expected);
		font->printf(c.text, c.x, c.y, c.wrap, c.align);
		expect(c.glyphs);
		EXPECT_EQ(difference(), "") << c.name;
	}
}

// The default font's glyphs against SDL's own blit of a surface made here
// from the glyph data: white with the coverage as alpha, placed with the
// first left bearing cancelled and the baseline at y + height.
TEST_F(Text, TrueTypeGlyphsAreWhiteWithCoverageAsAlpha)
{
	StrongRef<kivo::font::FontData> data(makeDefaultFontData());
	ASSERT_NE(data.get(), nullptr) << "the default font is missing";
	useFont(new Font(data.get()));

	const char *text = "jQ,|";
	const float x = 20.0f, y = 10.0f;
	font->print(text, x, y);

	int pen = -data->getGlyphData((unsigned char) text[0])->getBearingX();
	for (const char *c = text; *c != 0; c++)
	{
		kivo::font::GlyphData *g = data->getGlyphData((unsigned char) *c);
		SDL_Surface *reference = makeReference(g);
		ASSERT_NE(reference, nullptr);
		SDL_Rect at = {
			(Sint16) (x + pen + g->getBearingX()), (Sint16) (y + data->getHeight() - g->getBearingY()), 0, 0};
		SDL_BlitSurface(reference, nullptr, expected, &at);
		SDL_FreeSurface(reference);
		pen += g->getAdvance();
	}
	EXPECT_EQ(difference(), "");

	// Something was drawn, and only in shades between the background and
	// white.
	int lit = 0;
	for (int py = 0; py < SCREEN_HEIGHT; py++)
	{
		for (int px = 0; px < SCREEN_WIDTH; px++)
		{
			Uint8 r, g, b;
			SDL_GetRGB(pixel16(screen, px, py), screen->format, &r, &g, &b);
			EXPECT_GE(r, BACKGROUND[0]);
			EXPECT_GE(g, BACKGROUND[1]);
			EXPECT_GE(b, BACKGROUND[2]);
			if (r >= 240 && g >= 240 && b >= 240)
				lit++;
		}
	}
	EXPECT_GT(lit, 10);
}

// A glyph drawn turned or scaled is placed the way images are: its origin
// point lands on the position given.
TEST_F(Text, GlyphsScaleAboutTheirOrigin)
{
	StrongRef<kivo::image::ImageData> image(makeFontImage());
	const unsigned short codes[] = {' ', 'a', 'b', 'c'};
	StrongRef<kivo::font::Rasterizer> rasterizer(new kivo::font::ImageRasterizer(image.get(), codes, 4));
	StrongRef<kivo::font::GlyphData> data(rasterizer->getGlyphData('a'));
	StrongRef<kivo::graphics::sdl::Glyph> glyph(new kivo::graphics::sdl::Glyph(data.get()));
	ASSERT_TRUE(glyph->load());
	EXPECT_EQ(glyph->getWidth(), 8);
	EXPECT_EQ(glyph->getHeight(), 4);

	glyph->draw(10, 5, 0, 2, 2, 4, 2);
	SDL_Rect r = {2, 1, 16, 8};
	SDL_FillRect(expected, &r, SDL_MapRGB(expected->format, RED.r, RED.g, RED.b));
	EXPECT_EQ(difference(), "");
}

// Plain glyph draws skip the clear margins of the padded glyph surfaces:
// the pixels stay SDL's own, over a background of every shade, wherever the
// glyph lands, cut by any edge of the screen or not.
TEST_F(Text, PlainGlyphDrawsGiveSDLsPixelsAtEveryEdge)
{
	StrongRef<kivo::font::FontData> data(makeDefaultFontData());
	ASSERT_NE(data.get(), nullptr) << "the default font is missing";

	struct Case
	{
		const char *where;
		int x, y;
	};
	const Case cases[] = {
		{"inside", 37, 11},
		{"cut on the left", -3, 20},
		{"cut on the right", SCREEN_WIDTH - 4, 5},
		{"cut at the top", 60, -6},
		{"cut at the bottom", 90, SCREEN_HEIGHT - 5},
		{"cut at the top left corner", -5, -4},
		{"cut at the bottom right corner", SCREEN_WIDTH - 3, SCREEN_HEIGHT - 3},
		{"outside", SCREEN_WIDTH + 2, 0},
	};
	for (char code : std::string("gW|.@j"))
	{
		kivo::font::GlyphData *g = data->getGlyphData((unsigned char) code);
		ASSERT_GT(g->getHeight(), 0);
		StrongRef<kivo::graphics::sdl::Glyph> glyph(new kivo::graphics::sdl::Glyph(g));
		ASSERT_TRUE(glyph->load());
		SDL_Surface *reference = makeReference(g);
		ASSERT_NE(reference, nullptr);
		for (const Case &c : cases)
		{
			for (int py = 0; py < SCREEN_HEIGHT; py++)
			{
				for (int px = 0; px < SCREEN_WIDTH; px++)
					pixel16(screen, px, py) = pixel16(expected, px, py) = (Uint16) (px * 409 + py * 1297);
			}
			glyph->draw((float) c.x, (float) c.y, 0, 1, 1, 0, 0);
			SDL_Rect at = {(Sint16) c.x, (Sint16) c.y, 0, 0};
			SDL_BlitSurface(reference, nullptr, expected, &at);
			EXPECT_EQ(difference(), "") << "'" << code << "' " << c.where;
		}
		SDL_FreeSurface(reference);
	}
}

// Fonts draw onto the screen as it is when drawing: nothing while there is
// none, and onto the new surface after the mode is set again.
TEST_F(Text, DrawingFollowsTheScreen)
{
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
	ASSERT_EQ(SDL_GetVideoSurface(), nullptr);
	font->print("ab", 0, 0);
	font->printf("ab", 0, 0, 100, Graphics::ALIGN_LEFT);

	ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
	ASSERT_NE(SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 16, 0), nullptr) << SDL_GetError();
	screen = SDL_GetVideoSurface();
	clear(screen);
	font->print("ba", 2, 3);
	expect({{'b', 2, 3}, {'a', 12, 3}});
	EXPECT_EQ(difference(), "");
}

} // anonymous namespace
