// The cache of rotated and scaled copies: a repeated draw finds its copy,
// the copy has exactly the pixels of a new one (and blends onto the screen
// as a new one does), the byte budget holds with least-recently-used
// eviction, and a dropped source leaves nothing behind.
#include "modules/graphics/sdl/Blitter.h"
#include "modules/graphics/sdl/TransformCache.h"

#include <SDL.h>
#include <SDL_rotozoom.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>
#include <random>
#include <vector>

using kivo::graphics::sdl::Blitter;
using kivo::graphics::sdl::TransformCache;

namespace
{

typedef std::shared_ptr<SDL_Surface> SurfacePtr;
typedef std::shared_ptr<const TransformCache::Copy> CopyPtr;

SurfacePtr own(SDL_Surface *surface)
{
	return SurfacePtr(surface, SDL_FreeSurface);
}

// A sprite in the image layout with random colours and alpha.
SurfacePtr newSprite(int w, int h, unsigned seed)
{
	SurfacePtr sprite = own(
		SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF));
	std::mt19937 rng(seed);
	for (int y = 0; y < h; y++)
		for (int x = 0; x < w; x++)
			reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(sprite->pixels) + y * sprite->pitch)[x] = rng();
	return sprite;
}

bool samePixels(SDL_Surface *a, SDL_Surface *b)
{
	if (a->w != b->w || a->h != b->h || a->pitch != b->pitch)
		return false;
	for (int y = 0; y < a->h; y++)
		if (memcmp(static_cast<Uint8 *>(a->pixels) + y * a->pitch, static_cast<Uint8 *>(b->pixels) + y * b->pitch,
				a->w * 4)
			!= 0)
			return false;
	return true;
}

struct Transform
{
	double angle, zoomx, zoomy;
};

TEST(TransformCache, CopiesHaveTheFreshPixelsAndBlendLikeThem)
{
	const Transform transforms[] = {
		{-57.29578f * 0.3f, 1, 1},
		{-90, 1, 1},
		{0, 2, 2},
		{45, 1.5, 0.5},
		{-200, 0.25, 3},
		{0, -1, 1},
		{30, 1, -1},
	};
	SurfacePtr sprite = newSprite(37, 23, 7);
	SurfacePtr screen = own(SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 120, 16, 0xF800, 0x07E0, 0x001F, 0));
	TransformCache cache;
	for (const Transform &t : transforms)
	{
		SurfacePtr fresh = own(rotozoomSurfaceXY(sprite.get(), t.angle, t.zoomx, t.zoomy, SMOOTHING_OFF));
		CopyPtr made = cache.get(sprite.get(), t.angle, t.zoomx, t.zoomy);
		CopyPtr found = cache.get(sprite.get(), t.angle, t.zoomx, t.zoomy);
		ASSERT_TRUE(made && found);
		EXPECT_EQ(made.get(), found.get()) << "angle " << t.angle;
		EXPECT_TRUE(samePixels(found->surface, fresh.get())) << "angle " << t.angle;
		EXPECT_EQ(found->surface->flags, fresh->flags);
		EXPECT_EQ(found->surface->format->colorkey, fresh->format->colorkey);

		// Blended by the engine's loops from its prepared form, the kept copy gives
		// what SDL gives for a new copy.
		std::mt19937 rng(11);
		for (int i = 0; i < 160 * 120; i++)
			static_cast<Uint16 *>(screen->pixels)[i] = (Uint16) rng();
		SurfacePtr expected = own(SDL_ConvertSurface(screen.get(), screen->format, screen->flags));
		SDL_Rect at = {-7, 13, 0, 0}, atToo = at;
		ASSERT_TRUE(Blitter::handles(found->surface, screen.get()));
		ASSERT_TRUE(found->prepared.fits(found->surface));
		SDL_BlitSurface(fresh.get(), nullptr, expected.get(), &at);
		found->blit(screen.get(), &atToo);
		EXPECT_EQ(memcmp(expected->pixels, screen->pixels, 120 * screen->pitch), 0) << "angle " << t.angle;
	}
	EXPECT_EQ(cache.getCount(), sizeof(transforms) / sizeof(transforms[0]));
}

TEST(TransformCache, OnlyIdenticalArgumentsShareACopy)
{
	SurfacePtr a = newSprite(16, 16, 1), b = newSprite(16, 16, 2);
	TransformCache cache;
	CopyPtr first = cache.get(a.get(), 10, 2, 1);
	const CopyPtr others[] = {
		cache.get(a.get(), 10.000001, 2, 1),
		cache.get(a.get(), 10, 1, 2),
		cache.get(a.get(), 10, 2, 1.0000001),
		cache.get(b.get(), 10, 2, 1),
	};
	for (const CopyPtr &other : others)
		EXPECT_NE(other.get(), first.get());
	EXPECT_EQ(cache.getCount(), 5u);
	EXPECT_EQ(cache.get(a.get(), 10, 2, 1).get(), first.get());
}

// A game spinning a 32x32 sprite through every whole degree keeps the whole
// turn within the default budget, so the second turn makes no copy at all.
TEST(TransformCache, AFullTurnOfASpriteStaysInTheDefaultBudget)
{
	SurfacePtr sprite = newSprite(32, 32, 3);
	TransformCache cache;
	std::vector<const TransformCache::Copy *> firstTurn;
	for (int degree = 0; degree < 360; degree++)
		firstTurn.push_back(cache.get(sprite.get(), degree * -1.0f, 1, 1).get());
	for (int degree = 0; degree < 360; degree++)
		ASSERT_EQ(cache.get(sprite.get(), degree * -1.0f, 1, 1).get(), firstTurn[degree]) << degree;
	EXPECT_EQ(cache.getCount(), 360u);
	EXPECT_LE(cache.getBytes(), cache.getBudget());
}

TEST(TransformCache, LeastRecentlyUsedCopiesMakeRoom)
{
	SurfacePtr sprite = newSprite(20, 20, 4);
	// Scales this close to 1 all give copies of the sprite's own size.
	const double zooms[] = {1, 1.000001, 1.000002, 1.000003};
	size_t size = TransformCache::sizeOf(own(rotozoomSurfaceXY(sprite.get(), 0, 1, 1, SMOOTHING_OFF)).get());
	TransformCache cache(3 * size);

	CopyPtr copies[4];
	for (int i = 0; i < 4; i++)
	{
		copies[i] = cache.get(sprite.get(), 0, zooms[i], 1);
		ASSERT_EQ(TransformCache::sizeOf(copies[i]->surface), size);
		EXPECT_LE(cache.getBytes(), cache.getBudget());
		// Using the first copy again before the fourth comes makes the
		// second one the least recently used: that is the one pushed out.
		if (i == 2)
		{
			EXPECT_EQ(cache.get(sprite.get(), 0, zooms[0], 1).get(), copies[0].get());
		}
	}
	EXPECT_EQ(cache.getCount(), 3u);
	EXPECT_EQ(cache.getBytes(), 3 * size);

	EXPECT_EQ(cache.get(sprite.get(), 0, zooms[0], 1).get(), copies[0].get());
	EXPECT_EQ(cache.get(sprite.get(), 0, zooms[2], 1).get(), copies[2].get());
	EXPECT_EQ(cache.get(sprite.get(), 0, zooms[3], 1).get(), copies[3].get());
	// The evicted copy is still whole for its holder, and a new one is made.
	CopyPtr again = cache.get(sprite.get(), 0, zooms[1], 1);
	EXPECT_NE(again.get(), copies[1].get());
	EXPECT_TRUE(samePixels(again->surface, copies[1]->surface));
	EXPECT_EQ(cache.getCount(), 3u);
}

TEST(TransformCache, ACopyLargerThanTheBudgetIsHandedOutButNotKept)
{
	SurfacePtr sprite = newSprite(32, 32, 5);
	TransformCache cache(4096);
	CopyPtr copy = cache.get(sprite.get(), 0, 2, 2);
	ASSERT_TRUE(copy);
	EXPECT_EQ(copy->surface->w, 64);
	EXPECT_EQ(cache.getCount(), 0u);
	EXPECT_EQ(cache.getBytes(), 0u);
	SurfacePtr fresh = own(rotozoomSurfaceXY(sprite.get(), 0, 2, 2, SMOOTHING_OFF));
	EXPECT_TRUE(samePixels(copy->surface, fresh.get()));
}

TEST(TransformCache, DroppingASourceForgetsOnlyItsCopies)
{
	SurfacePtr a = newSprite(16, 16, 6), b = newSprite(24, 8, 7);
	TransformCache cache;
	CopyPtr a1 = cache.get(a.get(), 30, 1, 1), a2 = cache.get(a.get(), 0, 2, 2);
	CopyPtr b1 = cache.get(b.get(), 30, 1, 1), b2 = cache.get(b.get(), 0, 2, 2);

	cache.drop(a.get());
	EXPECT_EQ(cache.getCount(), 2u);
	EXPECT_EQ(cache.getBytes(), TransformCache::sizeOf(b1->surface) + TransformCache::sizeOf(b2->surface));
	EXPECT_EQ(cache.get(b.get(), 30, 1, 1).get(), b1.get());
	EXPECT_NE(cache.get(a.get(), 30, 1, 1).get(), a1.get());

	cache.clear();
	EXPECT_EQ(cache.getCount(), 0u);
	EXPECT_EQ(cache.getBytes(), 0u);
	EXPECT_NE(cache.get(b.get(), 0, 2, 2).get(), b2.get());
}

// Copies looked up, made, evicted and dropped in a long random order, checked
// against a plain list kept in least-recently-used order: every copy the
// cache still holds is found again, and only those, and the count and bytes
// follow each eviction and drop.
TEST(TransformCache, LookupsStayRightThroughEvictionsAndDrops)
{
	std::vector<SurfacePtr> sprites;
	for (unsigned s = 0; s < 8; s++)
		sprites.push_back(newSprite(2, 2, 10 + s));
	// Scales this close to 1 give copies of the sprite's own size, so the
	// budget holds exactly CAPACITY of them.
	const int ZOOMS = 60;
	const size_t CAPACITY = 100;
	size_t size = TransformCache::sizeOf(own(rotozoomSurfaceXY(sprites[0].get(), 0, 1, 1, SMOOTHING_OFF)).get());
	TransformCache cache(CAPACITY * size);

	struct Held
	{
		int sprite, zoom;
		const TransformCache::Copy *copy;
		CopyPtr keep;
	};
	std::list<Held> model;
	std::mt19937 rng(42);
	for (int step = 0; step < 20000; step++)
	{
		int sprite = (int) (rng() % sprites.size());
		if (rng() % 50 == 0)
		{
			cache.drop(sprites[sprite].get());
			model.remove_if([&](const Held &h) { return h.sprite == sprite; });
		}
		else
		{
			int zoom = (int) (rng() % ZOOMS);
			CopyPtr copy = cache.get(sprites[sprite].get(), 0, 1 + zoom * 1e-6, 1);
			ASSERT_TRUE(copy);
			auto held = std::find_if(
				model.begin(), model.end(), [&](const Held &h) { return h.sprite == sprite && h.zoom == zoom; });
			if (held != model.end())
			{
				ASSERT_EQ(copy.get(), held->copy) << "step " << step;
				model.splice(model.begin(), model, held);
			}
			else
			{
				for (const Held &h : model)
					ASSERT_NE(copy.get(), h.copy) << "step " << step;
				if (model.size() == CAPACITY)
					model.pop_back();
				model.push_front(Held{sprite, zoom, copy.get(), copy});
			}
		}
		ASSERT_EQ(cache.getCount(), model.size()) << "step " << step;
	}
	EXPECT_EQ(cache.getBytes(), model.size() * size);
}

} // anonymous namespace
