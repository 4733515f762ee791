// Placing images on a 16-bit screen: untransformed draws at truncated
// positions with SDL's own pixels; turned, scaled and mirrored draws with
// the origin point within one pixel of the position, turning clockwise on
// screen, with exactly the pixels of SDL_gfx's copy; refused transforms that
// SDL could not make; and images that drop their cached copies (and those of
// their quad cells) when they go.
#include "modules/graphics/sdl/Image.h"
#include "modules/graphics/sdl/Placement.h"
#include "modules/graphics/sdl/Quad.h"
#include "modules/graphics/sdl/TransformCache.h"
#include "modules/image/sdl/ImageData.h"

#include <SDL.h>
#include <SDL_rotozoom.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using kivo::graphics::sdl::Image;
using kivo::graphics::sdl::Placement;
using kivo::graphics::sdl::Quad;
using kivo::graphics::sdl::TransformCache;

namespace
{

typedef std::shared_ptr<SDL_Surface> SurfacePtr;

SurfacePtr own(SDL_Surface *surface)
{
	return SurfacePtr(surface, SDL_FreeSurface);
}

// Large enough that no test draw reaches an edge.
const int SCREEN_SIDE = 400;

SurfacePtr newScreen()
{
	return own(SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_SIDE, SCREEN_SIDE, 16, 0xF800, 0x07E0, 0x001F, 0));
}

Uint16 &pixel16(SDL_Surface *s, int x, int y)
{
	return reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch)[x];
}

Uint32 &pixel32(SDL_Surface *s, int x, int y)
{
	return reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch)[x];
}

// An opaque w x h image whose every pixel names itself on the screen: red
// holds its column, green its row, and blue is full. Up to 32 x 64 pixels.
SurfacePtr newLabelledImage(int w, int h)
{
	SurfacePtr s = own(SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF));
	for (int y = 0; y < h; y++)
		for (int x = 0; x < w; x++)
			pixel32(s.get(), x, y) = ((Uint32) (x << 3) << 24) | ((Uint32) (y << 2) << 16) | 0xFF00 | 0xFF;
	return s;
}

bool samePixels(SDL_Surface *a, SDL_Surface *b)
{
	return memcmp(a->pixels, b->pixels, (size_t) a->h * a->pitch) == 0;
}

struct Case
{
	int w, h;
	float x, y, angle, sx, sy, ox, oy;
};

std::string describe(const Case &c)
{
	std::ostringstream out;
	out << c.w << "x" << c.h << " image at (" << c.x << ", " << c.y << "), angle " << c.angle << ", scale (" << c.sx
		<< ", " << c.sy << "), origin (" << c.ox << ", " << c.oy << ")";
	return out.str();
}

// Where the draw put the image, compared with the exact transform: each
// image pixel's centre should land at (x, y) + R(angle) * S * (centre -
// origin). Returns the mean offset of the screen pixels showing each image
// pixel from that place, over every image pixel that is shown: the error in
// placing the origin, free of the rounding of single pixels.
bool meanOffset(const Case &c, SDL_Surface *screen, double &dx, double &dy)
{
	std::vector<double> sumX(c.w * c.h), sumY(c.w * c.h), count(c.w * c.h);
	for (int y = 0; y < screen->h; y++)
		for (int x = 0; x < screen->w; x++)
		{
			Uint16 p = pixel16(screen, x, y);
			if ((p & 0x1F) != 0x1F)
				continue;
			int i = (p >> 11) + ((p >> 5) & 0x3F) * c.w;
			sumX[i] += x + 0.5;
			sumY[i] += y + 0.5;
			count[i]++;
		}
	double cosine = cos(c.angle), sine = sin(c.angle);
	int shown = 0;
	dx = dy = 0;
	for (int v = 0; v < c.h; v++)
		for (int u = 0; u < c.w; u++)
		{
			int i = u + v * c.w;
			if (count[i] == 0)
				continue;
			double px = (u + 0.5 - c.ox) * c.sx, py = (v + 0.5 - c.oy) * c.sy;
			dx += sumX[i] / count[i] - (c.x + cosine * px - sine * py);
			dy += sumY[i] / count[i] - (c.y + sine * px + cosine * py);
			shown++;
		}
	if (shown == 0)
		return false;
	dx /= shown;
	dy /= shown;
	return true;
}

void drawCase(const Case &c, SDL_Surface *image, SDL_Surface *screen, TransformCache &cache)
{
	SDL_FillRect(screen, nullptr, 0);
	Placement(c.x, c.y, c.angle, c.sx, c.sy, c.ox, c.oy).draw(image, nullptr, cache, screen);
}

void expectOriginInPlace(const Case &c)
{
	SurfacePtr screen = newScreen();
	SurfacePtr image = newLabelledImage(c.w, c.h);
	TransformCache cache;
	drawCase(c, image.get(), screen.get(), cache);
	double dx = 0, dy = 0;
	ASSERT_TRUE(meanOffset(c, screen.get(), dx, dy)) << describe(c) << ": nothing drawn";
	EXPECT_LE(fabs(dx), 1.0) << describe(c) << ": off by (" << dx << ", " << dy << ")";
	EXPECT_LE(fabs(dy), 1.0) << describe(c) << ": off by (" << dx << ", " << dy << ")";
}

// Every quarter turn and some angles between, about origins inside, on the
// edge of and outside the image, mirrored or not. SDL_gfx scales a turned
// copy by sx on both axes (sy only mirrors), so turned cases scale evenly.
TEST(ImagePlacement, TurnedDrawsPutTheOriginInPlace)
{
	const float quarter = (float) (M_PI / 2);
	const Case cases[] = {
		{4, 3, 200, 200, quarter, 1, 1, 0, 0},
		{4, 3, 200, 200, 2 * quarter, 1, 1, 0, 0},
		{4, 3, 200, 200, 3 * quarter, 1, 1, 0, 0},
		{4, 3, 200, 200, -quarter, 1, 1, 4, 3},
		{31, 17, 190.5f, 210.25f, quarter, 1, 1, 15.5f, 8.5f},
		{31, 17, 190.5f, 210.25f, 2 * quarter, 2, 2, 31, 17},
		{16, 16, 200, 200, 0.5f, 1, 1, 8, 8},
		{16, 16, 200, 200, 0.5f, 3, 3, -10, 4},
		{32, 32, 200, 200, 1.0f, -1, 1, 16, 16},
		{32, 32, 200, 200, -2.5f, 1.5f, -1.5f, 0, 32},
		{5, 40, 200, 200, 10 * quarter + 0.1f, -2, -2, 2.5f, 20},
		{1, 1, 200, 200, 0.7f, 4, 4, 0.5f, 0.5f},
	};
	for (const Case &c : cases)
		expectOriginInPlace(c);

	std::mt19937 rng(4);
	std::uniform_real_distribution<float> unit(0, 1);
	for (int i = 0; i < 400; i++)
	{
		Case c;
		c.w = 1 + (int) (rng() % 32);
		c.h = 1 + (int) (rng() % 40);
		c.x = 170 + 60 * unit(rng);
		c.y = 170 + 60 * unit(rng);
		c.angle = 20 * unit(rng) - 10;
		c.sx = 0.5f + 2.5f * unit(rng);
		c.sy = c.sx;
		if (rng() % 2)
			c.sx = -c.sx;
		if (rng() % 2)
			c.sy = -c.sy;
		c.ox = c.w * (1.4f * unit(rng) - 0.2f);
		c.oy = c.h * (1.4f * unit(rng) - 0.2f);
		expectOriginInPlace(c);
	}
}

// Scales that make whole-pixel copies, on each axis on its own, mirrored or
// not.
TEST(ImagePlacement, ScaledDrawsPutTheOriginInPlace)
{
	const float scales[] = {0.5f, 1, 1.5f, 2, 3, -0.5f, -1, -2, -3};
	std::mt19937 rng(9);
	std::uniform_real_distribution<float> unit(0, 1);
	for (float sx : scales)
		for (float sy : scales)
		{
			if (sx == 1 && sy == 1)
				continue;
			Case c;
			c.w = 2 * (1 + (int) (rng() % 16));
			c.h = 2 * (1 + (int) (rng() % 20));
			c.x = 180 + 40 * unit(rng);
			c.y = 180 + 40 * unit(rng);
			c.angle = 0;
			c.sx = sx;
			c.sy = sy;
			c.ox = c.w * unit(rng);
			c.oy = c.h * unit(rng);
			expectOriginInPlace(c);
		}
}

// A positive angle turns clockwise on screen: after a quarter turn about the
// top left corner, the image's first row runs downward and its first column
// runs leftward from the origin.
TEST(ImagePlacement, PositiveAnglesTurnClockwise)
{
	SurfacePtr screen = newScreen();
	SurfacePtr image = newLabelledImage(4, 3);
	TransformCache cache;
	SDL_FillRect(screen.get(), nullptr, 0);
	Placement(50, 50, (float) (M_PI / 2), 1, 1, 0, 0).draw(image.get(), nullptr, cache, screen.get());
	for (int u = 0; u < 4; u++)
		for (int v = 0; v < 3; v++)
		{
			// Image pixel (u, v) covers the unit square right of and below
			// (u, v); turned a quarter clockwise about (0, 0) it covers the
			// square left of (-v, u) and below it.
			Uint16 expected = (Uint16) (u << 11 | v << 5 | 0x1F);
			EXPECT_EQ(pixel16(screen.get(), 50 - v - 1, 50 + u), expected) << "image pixel (" << u << ", " << v << ")";
		}
}

// Untransformed draws truncate the corner toward zero and give SDL's own
// blit; transformed ones give SDL's blit of SDL_gfx's copy at the placed
// corner, so only the corner differs from the documented pixels.
TEST(ImagePlacement, PixelsAreSDLsBlitOfTheImageOrOfSDLgfxsCopy)
{
	SurfacePtr image = newLabelledImage(20, 12);
	for (int y = 0; y < 12; y++)
		for (int x = 0; x < 20; x++)
			pixel32(image.get(), x, y) = (pixel32(image.get(), x, y) & 0xFFFFFF00) | (Uint32) ((x * 13 + y * 7) & 0xFF);

	struct Plain
	{
		float x, y, ox, oy;
		Sint16 cornerX, cornerY;
	};
	const Plain plain[] = {
		{10.7f, -3.2f, 0, 0, 10, -3},
		{100, 100, 8, 8, 92, 92},
		{-0.9f, 5, 0, 0, 0, 5},
		{195.5f, 190, 0.25f, -4, 195, 194},
		{40000, 3, 0, 0, -25536, 3},
	};
	TransformCache cache;
	for (const Plain &p : plain)
	{
		SurfacePtr ours = newScreen(), sdl = newScreen();
		for (SDL_Surface *s : {ours.get(), sdl.get()})
			for (int y = 0; y < SCREEN_SIDE; y++)
				for (int x = 0; x < SCREEN_SIDE; x++)
					pixel16(s, x, y) = (Uint16) (x * 331 + y * 97);
		Placement placement(p.x, p.y, 0, 1, 1, p.ox, p.oy);
		Sint16 cx = 0, cy = 0;
		ASSERT_TRUE(placement.getPlainCorner(cx, cy));
		EXPECT_EQ(cx, p.cornerX);
		EXPECT_EQ(cy, p.cornerY);
		placement.draw(image.get(), nullptr, cache, ours.get());
		SDL_Rect at = {p.cornerX, p.cornerY, 0, 0};
		SDL_BlitSurface(image.get(), nullptr, sdl.get(), &at);
		EXPECT_TRUE(samePixels(ours.get(), sdl.get())) << "at (" << p.x << ", " << p.y << ")";
	}
	EXPECT_EQ(cache.getCount(), 0u) << "untransformed draws make no copy";

	struct Transformed
	{
		float angle, sx, sy, ox, oy;
	};
	const Transformed transformed[] = {
		{0.3f, 1, 1, 10, 6},
		{0, 2, 0.5f, 3, 3},
		{-2, -1.5f, 1.5f, 0, 0},
		{0, -1, 1, 20, 0},
		{(float) M_PI, 1, -1, 4, 4},
	};
	for (const Transformed &t : transformed)
	{
		SurfacePtr ours = newScreen(), sdl = newScreen();
		Placement placement(60.5f, 70.25f, t.angle, t.sx, t.sy, t.ox, t.oy);
		placement.draw(image.get(), nullptr, cache, ours.get());

		const TransformCache::Copy copy(
			rotozoomSurfaceXY(image.get(), placement.getDegrees(), t.sx, t.sy, SMOOTHING_OFF), placement.getDegrees());
		SDL_Rect at = {0, 0, 0, 0};
		ASSERT_TRUE(placement.getCopyCorner(image->w, image->h, copy, at.x, at.y));
		SDL_BlitSurface(copy.surface, nullptr, sdl.get(), &at);
		EXPECT_TRUE(samePixels(ours.get(), sdl.get()))
			<< "angle " << t.angle << ", scale (" << t.sx << ", " << t.sy << ")";
	}
}

// A second draw with the same angle and scale reuses the copy; transforms
// SDL could not make (scales whose copy would be wider than SDL's surfaces
// allow, NaN or infinite angles and scales) draw nothing and make nothing.
TEST(ImagePlacement, CopiesAreReusedAndImpossibleOnesRefused)
{
	SurfacePtr image = newLabelledImage(16, 16);
	SurfacePtr screen = newScreen();
	TransformCache cache;
	Placement(50, 50, 0.25f, 2, 2, 8, 8).draw(image.get(), nullptr, cache, screen.get());
	Placement(90, 20, 0.25f, 2, 2, 0, 0).draw(image.get(), nullptr, cache, screen.get());
	EXPECT_EQ(cache.getCount(), 1u);

	const float nan = std::nanf(""), infinity = INFINITY;
	const Placement refused[] = {
		Placement(0, 0, 0, 2000, 1, 0, 0),
		Placement(0, 0, 0, 1, -2000, 0, 0),
		Placement(0, 0, 0.5f, 600, 600, 0, 0),
		Placement(0, 0, nan, 1, 1, 0, 0),
		Placement(0, 0, infinity, 1, 1, 0, 0),
		Placement(0, 0, 0, nan, 1, 0, 0),
		Placement(0, 0, 1, 1, infinity, 0, 0),
		Placement(nan, 0, 1, 1, 1, 0, 0),
		Placement(0, 0, 0, 2, 2, infinity, 0),
	};
	for (const Placement &placement : refused)
	{
		SDL_FillRect(screen.get(), nullptr, 0);
		placement.draw(image.get(), nullptr, cache, screen.get());
		for (int y = 0; y < SCREEN_SIDE; y++)
			for (int x = 0; x < SCREEN_SIDE; x++)
				ASSERT_EQ(pixel16(screen.get(), x, y), 0) << "degrees " << placement.getDegrees();
	}
	EXPECT_LE(cache.getCount(), 4u) << "only the finite, possible copies may be kept";

	// The largest copy SDL can make is still drawn.
	SDL_FillRect(screen.get(), nullptr, 0);
	Placement(0, 0, 0, 1000, 1, 0, 0).draw(image.get(), nullptr, cache, screen.get());
	EXPECT_EQ(pixel16(screen.get(), SCREEN_SIDE - 1, 0), 0x001F) << "column 0 of the image, 1000 pixels wide";
}

// The screen of the video driver (dummy in tests), opened at 64x48 when no
// other test has opened one: images draw onto whatever screen exists.
SDL_Surface *videoScreen()
{
	if (SDL_GetVideoSurface() == nullptr)
	{
		setenv("SDL_VIDEODRIVER", "dummy", 0);
		if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0 || SDL_SetVideoMode(64, 48, 16, 0) == nullptr)
			return nullptr;
	}
	return SDL_GetVideoSurface();
}

// Image data of w x h pixels labelled like newLabelledImage's.
kivo::image::sdl::ImageData *newLabelledData(int w, int h)
{
	auto *data = new kivo::image::sdl::ImageData(w, h);
	for (int y = 0; y < h; y++)
		for (int x = 0; x < w; x++)
			data->setPixel(x, y, {(unsigned char) (x << 3), (unsigned char) (y << 2), 255, 255});
	return data;
}

// Unscaled quarter turns move every pixel as a whole: each lands on the
// screen pixel at the top left of where the exact turn about the origin
// takes its square (mirrored first), with none lost or repeated, for odd and
// even sides, whole and half-pixel origins, and positions with fractions.
TEST(ImageQuarterTurns, EveryPixelLandsWhereTheExactTurnPutsIt)
{
	SDL_Surface *screen = videoScreen();
	ASSERT_NE(screen, nullptr) << SDL_GetError();
	auto cache = std::make_shared<TransformCache>();
	struct Shape
	{
		int w, h;
		float ox, oy;
	};
	const Shape shapes[] = {
		{1, 1, 0, 0}, {3, 2, 0, 0}, {3, 2, 1.5f, 1}, {2, 5, 1, 4}, {5, 4, 2.5f, 2.5f}, {16, 16, 8, 8}, {7, 9, -2, 3}};
	const float positions[][2] = {{30, 24}, {30.5f, 20.75f}};
	for (const Shape &shape : shapes)
	{
		kivo::image::sdl::ImageData *data = newLabelledData(shape.w, shape.h);
		Image *image = new Image(data, cache);
		// 21 quarters is a turn whose degrees in single precision miss the
		// whole multiple.
		for (int quarters : {-1, 1, 2, 3, 4, 5, 21})
			for (int mirror = 0; mirror < 4; mirror++)
				for (const auto &at : positions)
				{
					float angle = (float) (quarters * M_PI / 2);
					float sx = (mirror & 1) ? -1.0f : 1.0f, sy = (mirror & 2) ? -1.0f : 1.0f;
					SDL_FillRect(screen, nullptr, 0);
					image->draw(at[0], at[1], angle, sx, sy, shape.ox, shape.oy);

					std::ostringstream what;
					what << shape.w << "x" << shape.h << " about (" << shape.ox << ", " << shape.oy << ") at (" << at[0]
						 << ", " << at[1] << "), " << quarters << " quarters, scale (" << sx << ", " << sy << ")";
					int c = (int) lround(cos(angle)), s = (int) lround(sin(angle));
					int drawn = 0;
					for (int v = 0; v < shape.h; v++)
						for (int u = 0; u < shape.w; u++)
						{
							double left = INFINITY, top = INFINITY;
							for (int corner = 0; corner < 4; corner++)
							{
								double dx = (u + (corner & 1) - shape.ox) * sx,
									   dy = (v + (corner >> 1) - shape.oy) * sy;
								left = std::min(left, at[0] + c * dx - s * dy);
								top = std::min(top, at[1] + s * dx + c * dy);
							}
							int X = (int) floor(left), Y = (int) floor(top);
							if (X < 0 || Y < 0 || X >= screen->w || Y >= screen->h)
								continue;
							Uint16 expected = (Uint16) (u << 11 | v << 5 | 0x1F);
							ASSERT_EQ(pixel16(screen, X, Y), expected)
								<< what.str() << ": pixel (" << u << ", " << v << ")";
							drawn++;
						}
					int lit = 0;
					for (int Y = 0; Y < screen->h; Y++)
						for (int X = 0; X < screen->w; X++)
							lit += pixel16(screen, X, Y) != 0;
					EXPECT_EQ(lit, drawn) << what.str() << ": pixels beyond the turned picture";
				}
		image->release();
		data->release();
	}
}

// An image copies its image data's pixels when it is made, and drops every
// copy made of it, and of the cells of its quads, when it goes: a later
// surface at the same address never gets its stale copies.
TEST(ImageCopies, AnImageDropsItsCopiesAndCellCopiesWhenItGoes)
{
	ASSERT_NE(videoScreen(), nullptr) << SDL_GetError();

	auto cache = std::make_shared<TransformCache>();
	kivo::image::sdl::ImageData *data = new kivo::image::sdl::ImageData(64, 64);
	Image *image = new Image(data, cache);
	data->setPixel(0, 0, {255, 255, 255, 255});

	image->draw(10, 10, 0.5f, 1, 1, 0, 0);
	EXPECT_EQ(cache->getCount(), 1u);

	// A cell per quad viewport: the cells kept stay bounded, and so do the
	// copies the cache keeps of them.
	for (int i = 0; i < 300; i++)
	{
		Quad quad({i % 60, i / 60, 4, 4}, 64, 64);
		image->drawq(&quad, 20, 20, 0.5f, 1, 1, 0, 0);
	}
	EXPECT_GT(cache->getCount(), 1u);
	EXPECT_LE(cache->getCount(), 1u + 256u);

	image->release();
	EXPECT_EQ(cache->getCount(), 0u);
	data->release();
}

} // anonymous namespace
