// The window's enlarging copy: each screen pixel becomes a square of scale
// × scale window pixels, whatever the surfaces' row lengths, and the window
// beyond the enlarged screen is left alone.

#include "modules/graphics/sdl/Window.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace
{

using kivo::graphics::sdl::enlarge;

Uint16 pixel(SDL_Surface *s, int x, int y)
{
	return ((Uint16 *) ((Uint8 *) s->pixels + y * s->pitch))[x];
}

TEST(WindowEnlarge, EachPixelBecomesASquare)
{
	struct Case
	{
		int width, height, scale;
		int extra; // window pixels beyond the enlarged screen, each way
	};
	const Case cases[] = {
		{320, 240, 1, 0},
		{320, 240, 2, 0},
		{7, 5, 3, 2}, // odd sizes: rows padded to whole words
		{1, 1, 8, 1},
		{33, 17, 4, 3},
	};
	for (const Case &c : cases)
	{
		SDL_Surface *from = SDL_CreateRGBSurface(SDL_SWSURFACE, c.width, c.height, 16, 0xF800, 0x07E0, 0x001F, 0);
		SDL_Surface *to = SDL_CreateRGBSurface(
			SDL_SWSURFACE, c.width * c.scale + c.extra, c.height * c.scale + c.extra, 16, 0xF800, 0x07E0, 0x001F, 0);
		ASSERT_NE(from, nullptr);
		ASSERT_NE(to, nullptr);
		for (int y = 0; y < c.height; y++)
			for (int x = 0; x < c.width; x++)
				((Uint16 *) ((Uint8 *) from->pixels + y * from->pitch))[x] = (Uint16) (x * 2731 + y * 40503 + 1);
		SDL_FillRect(to, nullptr, 0xBEEF);

		enlarge(from, to, c.scale);

		int wrong = 0;
		for (int y = 0; y < to->h; y++)
			for (int x = 0; x < to->w; x++)
			{
				bool inside = x < c.width * c.scale && y < c.height * c.scale;
				Uint16 want = inside ? pixel(from, x / c.scale, y / c.scale) : 0xBEEF;
				wrong += pixel(to, x, y) != want;
			}
		EXPECT_EQ(wrong, 0) << c.width << "x" << c.height << " at scale " << c.scale;
		SDL_FreeSurface(to);
		SDL_FreeSurface(from);
	}
}

} // namespace
