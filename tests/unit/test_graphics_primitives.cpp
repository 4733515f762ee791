// What the graphics module's Lua functions put on the screen: the colour
// argument forms and byte wrapping, the background, and every primitive
// compared pixel for pixel with the SDL_gfx call it should make, drawn on a
// surface of the screen's format.
#include "common/rootloader.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{

const int WIDTH = 64;
const int HEIGHT = 48;

// One Lua state with the graphics module and a 64x48 screen for the whole
// test program, made when a graphics test first needs it: the module is
// process-wide, and keeping one state open keeps it alive between tests.
lua_State *L = nullptr;

void openScreen()
{
	if (L != nullptr)
		return;
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	L = luaL_newstate();
	luaL_openlibs(L);
	lua_pushcfunction(L, luaopen_kivo);
	lua_call(L, 0, 0);
	ASSERT_EQ(luaL_dostring(L, "require('kivo.graphics') assert(kivo.graphics.setMode(64, 48))"), 0)
		<< lua_tostring(L, -1);
}

class GraphicsEnvironment : public ::testing::Environment
{
public:
	void TearDown() override
	{
		if (L != nullptr)
			lua_close(L);
		L = nullptr;
	}
};

::testing::Environment *const environment = ::testing::AddGlobalTestEnvironment(new GraphicsEnvironment);

// Every test here draws on the shared screen.
class GraphicsTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		openScreen();
		ASSERT_NE(L, nullptr);
		// Tests elsewhere may have closed SDL video or changed the mode; a
		// mode change opens video again when needed.
		ASSERT_EQ(luaL_dostring(L, "assert(kivo.graphics.setMode(64, 48))"), 0) << lua_tostring(L, -1);
		ASSERT_NE(SDL_GetVideoSurface(), nullptr);
	}
};

class GraphicsScreen : public GraphicsTest
{};

class GraphicsColor : public GraphicsTest
{};

class GraphicsPrimitives : public GraphicsTest
{};

// Runs Lua code with the names of kivo.graphics in scope; the error text,
// or an empty string.
std::string run(const std::string &code)
{
	std::string chunk = "setfenv(1, setmetatable({}, {__index = function(t, k) "
						"return kivo.graphics[k] or _G[k] end})) "
		+ code;
	if (luaL_dostring(L, chunk.c_str()) == 0)
		return "";
	std::string message = lua_tostring(L, -1);
	lua_pop(L, 1);
	return message;
}

SDL_Surface *screen()
{
	return SDL_GetVideoSurface();
}

Uint16 pixel(SDL_Surface *s, int x, int y)
{
	return ((Uint16 *) ((Uint8 *) s->pixels + y * s->pitch))[x];
}

Uint16 rgb(int r, int g, int b)
{
	return (Uint16) SDL_MapRGB(screen()->format, (Uint8) r, (Uint8) g, (Uint8) b);
}

// The screen after clearing to black and drawing with code, in the colour
// (200, 100, 50) unless code changes it.
std::vector<Uint16> draw(const std::string &code)
{
	std::string error = run("setBackgroundColor(0, 0, 0) clear() setColor(200, 100, 50) " + code);
	EXPECT_EQ(error, "") << code;
	std::vector<Uint16> pixels;
	for (int y = 0; y < HEIGHT; y++)
		for (int x = 0; x < WIDTH; x++)
			pixels.push_back(pixel(screen(), x, y));
	return pixels;
}

// The same drawn by hand on a black surface of the screen's format.
std::vector<Uint16> reference(const std::function<void(SDL_Surface *)> &paint)
{
	SDL_PixelFormat *f = screen()->format;
	SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, WIDTH, HEIGHT, 16, f->Rmask, f->Gmask, f->Bmask, f->Amask);
	SDL_FillRect(s, nullptr, 0);
	paint(s);
	std::vector<Uint16> pixels;
	for (int y = 0; y < HEIGHT; y++)
		for (int x = 0; x < WIDTH; x++)
			pixels.push_back(pixel(s, x, y));
	SDL_FreeSurface(s);
	return pixels;
}

int countLit(const std::vector<Uint16> &pixels)
{
	int lit = 0;
	for (Uint16 p : pixels)
		lit += p != 0;
	return lit;
}

#define COLOUR 200, 100, 50, 255

} // namespace

TEST_F(GraphicsScreen, TheModeIsSixteenBitsAtTheAskedSize)
{
	ASSERT_NE(screen(), nullptr);
	EXPECT_EQ(screen()->format->BitsPerPixel, 16);
	EXPECT_EQ(screen()->w, WIDTH);
	EXPECT_EQ(screen()->h, HEIGHT);
	EXPECT_EQ(run("assert(isCreated() and getWidth() == 64 and getHeight() == 48)"), "");
}

TEST_F(GraphicsColor, ArgumentFormsAndByteWrapping)
{
	struct Case
	{
		const char *code;
		int r, g, b;
	};
	const Case cases[] = {
		{"setColor(300, -1, 0)", 44, 255, 0},
		{"setColor(10, 200, 30)", 10, 200, 30},
		{"setColor({10, 200, 30})", 10, 200, 30},
		{"setColor({10, 200, 30, 255})", 10, 200, 30},
		{"setColor(511, 256, -256)", 255, 0, 0},
		{"setColor(12.9, 0, 0)", 12, 0, 0},
		// Alpha 0 (also 256 wrapped) leaves the black background.
		{"setColor(10, 200, 30, 0)", 0, 0, 0},
		{"setColor({10, 200, 30, 256})", 0, 0, 0},
		{"setColor(10, 200, 30, -1)", 10, 200, 30},
	};
	for (const Case &c : cases)
	{
		std::vector<Uint16> pixels = draw(std::string(c.code) + " point(3, 4)");
		EXPECT_EQ(pixels[4 * WIDTH + 3], rgb(c.r, c.g, c.b)) << c.code;
	}
}

TEST_F(GraphicsColor, TheBackgroundIsOpaqueAndFillsTheScreen)
{
	struct Case
	{
		const char *code;
		int r, g, b;
	};
	const Case cases[] = {
		{"setBackgroundColor(89, 157, 220)", 89, 157, 220},
		{"setBackgroundColor({89, 157, 220})", 89, 157, 220},
		{"setBackgroundColor(1000, 20, 30, 0)", 232, 20, 30},
		{"setBackgroundColor({1, 2, 3, 0})", 1, 2, 3},
	};
	for (const Case &c : cases)
	{
		ASSERT_EQ(run(std::string(c.code) + " clear()"), "") << c.code;
		for (int y = 0; y < HEIGHT; y++)
			for (int x = 0; x < WIDTH; x++)
				ASSERT_EQ(pixel(screen(), x, y), rgb(c.r, c.g, c.b)) << c.code << " at " << x << "," << y;
	}
}

TEST_F(GraphicsPrimitives, EachIsTheSdlGfxCallWithConvertedCoordinates)
{
	struct Case
	{
		const char *code;
		std::function<void(SDL_Surface *)> paint;
	};
	const Case cases[] = {
		{"rectangle('fill', 10, 10, 0, 0)", [](SDL_Surface *s) { boxRGBA(s, 10, 10, 10, 10, COLOUR); }},
		{"rectangle('line', 1.9, -1.9, 5, 5)", [](SDL_Surface *s) { rectangleRGBA(s, 1, -1, 6, 4, COLOUR); }},
		{"rectangle('fill', -3.7, 2.2, 8, 6)", [](SDL_Surface *s) { boxRGBA(s, -3, 2, 5, 8, COLOUR); }},
		{"rectangle('fill', 40000, 0, 25546, 3)", [](SDL_Surface *s) { boxRGBA(s, -25536, 0, 10, 3, COLOUR); }},
		{"rectangle('line', 70, 0, -65, 9)", [](SDL_Surface *s) { rectangleRGBA(s, 70, 0, 5, 9, COLOUR); }},
		{"circle('fill', 20, 20, 5, 3)", [](SDL_Surface *s) { filledCircleRGBA(s, 20, 20, 5, COLOUR); }},
		{"circle('line', 30.9, 20, 7.99, 100)", [](SDL_Surface *s) { circleRGBA(s, 30, 20, 7, COLOUR); }},
		{"triangle('fill', 0, 0, 10, 0, 5, 5)", [](SDL_Surface *s) { filledTrigonRGBA(s, 0, 0, 10, 0, 5, 5, COLOUR); }},
		{"triangle('line', 2, 40, 60.5, 30, 30, 1)",
			[](SDL_Surface *s) { trigonRGBA(s, 2, 40, 60, 30, 30, 1, COLOUR); }},
		{"point(65536 + 10, 5)", [](SDL_Surface *s) { pixelRGBA(s, 10, 5, COLOUR); }},
		{"point(-0.5, 3.99)", [](SDL_Surface *s) { pixelRGBA(s, 0, 3, COLOUR); }},
		{"line(0, 0, 10, 10)", [](SDL_Surface *s) { lineRGBA(s, 0, 0, 10, 10, COLOUR); }},
		{"line(0, 0, 10, 10, 20, 0)",
			[](SDL_Surface *s) {
				lineRGBA(s, 0, 0, 10, 10, COLOUR);
				lineRGBA(s, 10, 10, 20, 0, COLOUR);
			}},
		{"line({0, 0, 10, 10, 20, 0})",
			[](SDL_Surface *s) {
				lineRGBA(s, 0, 0, 10, 10, COLOUR);
				lineRGBA(s, 10, 10, 20, 0, COLOUR);
			}},
		{"line({5, 5, 40, 5, x = 30})", [](SDL_Surface *s) { lineRGBA(s, 5, 5, 40, 5, COLOUR); }},
		{"line({5, 5})", [](SDL_Surface *) {}},
		{"line(1, 2, 'a', 9, 30, 30)",
			[](SDL_Surface *s) {
				lineRGBA(s, 1, 2, 0, 9, COLOUR);
				lineRGBA(s, 0, 9, 30, 30, COLOUR);
			}},
		{"polygon('fill', 0, 0, 10, 0, 5, 5)",
			[](SDL_Surface *s) {
				const Sint16 xs[] = {0, 10, 5};
				const Sint16 ys[] = {0, 0, 5};
				filledPolygonRGBA(s, xs, ys, 3, COLOUR);
			}},
		{"polygon('line', {0, 0, 40, 0, 40, 30, 0, 30})",
			[](SDL_Surface *s) {
				const Sint16 xs[] = {0, 40, 40, 0};
				const Sint16 ys[] = {0, 0, 30, 30};
				polygonRGBA(s, xs, ys, 4, COLOUR);
			}},
		{"polygon('line', {0, 0, 10, 0})",
			[](SDL_Surface *s) {
				const Sint16 xs[] = {0, 10};
				const Sint16 ys[] = {0, 0};
				polygonRGBA(s, xs, ys, 2, COLOUR);
			}},
		{"polygon('fill', 40000, 0, 65546, 0, 65546, 20)",
			[](SDL_Surface *s) {
				const Sint16 xs[] = {-25536, 10, 10};
				const Sint16 ys[] = {0, 0, 20};
				filledPolygonRGBA(s, xs, ys, 3, COLOUR);
			}},
		{"setColor(255, 0, 0) point(1, 1) setColor(0, 0, 255) point(2, 2)",
			[](SDL_Surface *s) {
				pixelRGBA(s, 1, 1, 255, 0, 0, 255);
				pixelRGBA(s, 2, 2, 0, 0, 255, 255);
			}},
		{"setColor(255, 255, 255, 128) rectangle('fill', 0, 0, 10, 10) circle('line', 9, 9, 6, 0)",
			[](SDL_Surface *s) {
				boxRGBA(s, 0, 0, 10, 10, 255, 255, 255, 128);
				circleRGBA(s, 9, 9, 6, 255, 255, 255, 128);
			}},
	};
	for (const Case &c : cases)
	{
		std::vector<Uint16> expected = reference(c.paint);
		EXPECT_EQ(draw(c.code), expected) << c.code;
	}
}

TEST_F(GraphicsPrimitives, SmallShapesCoverTheirExactPixels)
{
	std::vector<Uint16> single = draw("rectangle('fill', 10, 10, 0, 0)");
	EXPECT_EQ(countLit(single), 1);
	EXPECT_NE(single[10 * WIDTH + 10], 0);
	EXPECT_EQ(countLit(draw("rectangle('fill', 0, 0, 3, 2)")), 4 * 3);
	EXPECT_EQ(countLit(draw("line({0, 0, 10, 10, 20, 0})")), 21);
}

// Polygons of more vertices than fit the arrays on the C stack go through a
// buffer of their own, in both argument forms.
TEST_F(GraphicsPrimitives, LargePolygonsInBothForms)
{
	std::vector<Sint16> xs;
	std::vector<Sint16> ys;
	std::string list;
	for (int i = 0; i < 100; i++)
	{
		double angle = i * 2 * M_PI / 100;
		xs.push_back((Sint16) (32 + (int) (20 * cos(angle))));
		ys.push_back((Sint16) (24 + (int) (20 * sin(angle))));
		list += std::to_string(xs.back()) + ", " + std::to_string(ys.back()) + (i < 99 ? ", " : "");
	}
	auto filled = [&](SDL_Surface *s) { filledPolygonRGBA(s, xs.data(), ys.data(), 100, COLOUR); };
	auto outline = [&](SDL_Surface *s) { polygonRGBA(s, xs.data(), ys.data(), 100, COLOUR); };
	EXPECT_EQ(draw("polygon('fill', {" + list + "})"), reference(filled));
	EXPECT_EQ(draw("polygon('line', " + list + ")"), reference(outline));
}

namespace
{

// The screen and a surface of its format, both filled with the same noise
// and given the same clip rectangle (null for the whole surface), so that a
// drawing through the engine and the SDL_gfx call it stands for can be
// compared on a background where every pixel differs from its neighbours.
class NoisyPair
{
public:
	explicit NoisyPair(const SDL_Rect *clip, unsigned seed)
	{
		SDL_PixelFormat *f = screen()->format;
		copy = SDL_CreateRGBSurface(SDL_SWSURFACE, WIDTH, HEIGHT, 16, f->Rmask, f->Gmask, f->Bmask, f->Amask);
		for (int y = 0; y < HEIGHT; y++)
			for (int x = 0; x < WIDTH; x++)
			{
				seed = seed * 1103515245u + 12345u;
				Uint16 noise = (Uint16) (seed >> 16);
				row(screen(), y)[x] = noise;
				row(copy, y)[x] = noise;
			}
		SDL_Rect c = clip != nullptr ? *clip : SDL_Rect{0, 0, WIDTH, HEIGHT};
		SDL_SetClipRect(screen(), &c);
		SDL_SetClipRect(copy, &c);
	}

	~NoisyPair()
	{
		SDL_SetClipRect(screen(), nullptr);
		SDL_FreeSurface(copy);
	}

	// The first pixel where the screen and the copy differ, as "x,y", or an
	// empty string.
	std::string difference() const
	{
		for (int y = 0; y < HEIGHT; y++)
			for (int x = 0; x < WIDTH; x++)
				if (row(screen(), y)[x] != row(copy, y)[x])
					return std::to_string(x) + "," + std::to_string(y);
		return "";
	}

	SDL_Surface *copy;

private:
	static Uint16 *row(SDL_Surface *s, int y) { return (Uint16 *) ((Uint8 *) s->pixels + y * s->pitch); }
};

// What the wrappers hand SDL_gfx for a Lua number.
Sint16 coordinate(double n)
{
	return (Sint16) (Sint32) (float) n;
}

const SDL_Rect FILL_CLIPS[] = {
	{0, 0, WIDTH, HEIGHT},
	{5, 7, 20, 11},
	{WIDTH - 1, HEIGHT - 1, 1, 1},
	{10, 10, 0, 0},
	{0, 20, WIDTH, 0},
};

class GraphicsFill : public GraphicsTest
{};

} // namespace

// Filled rectangles in an opaque colour skip SDL_gfx's blending: the pixels
// must stay those boxRGBA writes, for every corner order, size, clip and
// position on and off the screen, and the other alphas keep their blend.
TEST_F(GraphicsFill, RectanglesArePixelForPixelBoxRGBA)
{
	struct Box
	{
		double x, y, w, h;
	};
	const Box boxes[] = {
		{10, 10, 0, 0},
		{10, 10, 5, 0},
		{10, 10, 0, 5},
		{3, 4, 20, 10},
		{1.9, -1.9, 5.5, 5.99},
		{-3.7, 2.2, 8, 6},
		{30, 20, -12, -9},
		{30.5, 20.5, -0.5, -30},
		{-100, -100, 1000, 1000},
		{WIDTH - 1, HEIGHT - 1, 10, 10},
		{WIDTH, 0, 5, 5},
		{-6, 0, 5, 5},
		{0, HEIGHT, 5, 5},
		{0, -6, 5, 5},
		{-1, -1, 0, 0},
		{40000, 0, 25546, 3},
		{32767, 5, 1, 1},
		{-32768, 5, -1, 1},
		{20, 30, 65536 + 4, 2},
	};
	struct Colour
	{
		int r, g, b, a;
	};
	const Colour colours[] = {
		{200, 100, 50, 255},
		{255, 255, 255, 255},
		{0, 0, 0, 255},
		{7, 3, 252, 255},
		{200, 100, 50, 254},
		{200, 100, 50, 128},
		{200, 100, 50, 1},
		{200, 100, 50, 0},
	};
	unsigned seed = 1;
	for (const SDL_Rect &clip : FILL_CLIPS)
		for (const Box &b : boxes)
			for (const Colour &c : colours)
			{
				NoisyPair pair(&clip, seed++);
				char code[200];
				snprintf(code, sizeof(code), "setColor(%d, %d, %d, %d) rectangle('fill', %.17g, %.17g, %.17g, %.17g)",
					c.r, c.g, c.b, c.a, b.x, b.y, b.w, b.h);
				ASSERT_EQ(run(code), "") << code;
				Sint16 x = coordinate(b.x), y = coordinate(b.y);
				boxRGBA(pair.copy, x, y, (Sint16) (x + coordinate(b.w)), (Sint16) (y + coordinate(b.h)), (Uint8) c.r,
					(Uint8) c.g, (Uint8) c.b, (Uint8) c.a);
				ASSERT_EQ(pair.difference(), "")
					<< code << " clip " << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h;
			}
}

// clear fills the screen as boxRGBA over the whole screen did, for every
// colour of 16 levels per channel (each level at a different place within
// its 565 step) and every clip.
TEST_F(GraphicsFill, ClearIsPixelForPixelBoxRGBA)
{
	unsigned seed = 99;
	for (const SDL_Rect &clip : FILL_CLIPS)
		for (int level = 0; level < 16 * 16 * 16; level++)
		{
			int r = (level >> 8) * 16 + (level * 7) % 16;
			int g = (level >> 4 & 15) * 16 + (level * 11) % 16;
			int b = (level & 15) * 16 + (level * 13) % 16;
			NoisyPair pair(&clip, seed++);
			std::string code = "setBackgroundColor(" + std::to_string(r) + ", " + std::to_string(g) + ", "
				+ std::to_string(b) + ") clear()";
			ASSERT_EQ(run(code), "") << code;
			boxRGBA(pair.copy, 0, 0, WIDTH, HEIGHT, (Uint8) r, (Uint8) g, (Uint8) b, 255);
			ASSERT_EQ(pair.difference(), "") << code << " clip " << clip.x << "," << clip.y;
		}
}
