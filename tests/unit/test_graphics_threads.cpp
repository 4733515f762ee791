// What other threads may do with graphics objects: join and leave the
// registry of objects with screen resources, and release images whose copies
// share the transform cache while the main thread draws; and what they may
// not: kivo.graphics in a state on another thread raises an error for every
// function.
#include "common/binding.h"
#include "common/rootloader.h"
#include "modules/graphics/Volatile.h"
#include "modules/graphics/sdl/Image.h"
#include "modules/graphics/sdl/TransformCache.h"
#include "modules/image/sdl/ImageData.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using kivo::graphics::Volatile;
using kivo::graphics::sdl::Image;
using kivo::graphics::sdl::TransformCache;

namespace
{

// Counts its loads and unloads.
class Counter : public Volatile
{
public:
	explicit Counter(int id)
		: id(id)
	{
	}

	bool loadVolatile() override
	{
		loads++;
		return true;
	}

	void unloadVolatile() override { unloads++; }

	const int id;
	int loads = 0;
	int unloads = 0;
};

} // namespace

TEST(GraphicsThreads, ObjectsJoinAndLeaveTheRegistryFromEveryThread)
{
	// Made on this thread, they stay listed while others come and go.
	std::vector<std::unique_ptr<Counter>> kept;
	for (int i = 0; i < 100; i++)
		kept.push_back(std::make_unique<Counter>(i));

	std::vector<std::thread> threads;
	for (int t = 0; t < 4; t++)
	{
		threads.emplace_back([t]() {
			std::vector<std::unique_ptr<Counter>> mine;
			for (int i = 0; i < 20000; i++)
			{
				mine.push_back(std::make_unique<Counter>(t));
				// Leave out of order: every other one at once, the rest later.
				if (i % 2 == 0)
					mine.pop_back();
			}
		});
	}
	for (std::thread &thread : threads)
		thread.join();

	Volatile::unloadAll();
	EXPECT_TRUE(Volatile::loadAll());
	for (const auto &counter : kept)
	{
		EXPECT_EQ(counter->unloads, 1) << counter->id;
		EXPECT_EQ(counter->loads, 1) << counter->id;
	}
}

namespace
{

// A screen to draw on, made and closed by each test that needs one.
class GraphicsThreadsScreen : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
		ASSERT_NE(SDL_SetVideoMode(64, 48, 16, 0), nullptr) << SDL_GetError();
	}

	void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

Image *newImage(int w, int h, const std::shared_ptr<TransformCache> &transforms)
{
	std::vector<uint32_t> words((size_t) w * h);
	for (size_t i = 0; i < words.size(); i++)
		words[i] = (uint32_t) (i * 2654435761u) | 0xFF;
	kivo::image::ImageData *data = new kivo::image::sdl::ImageData(w, h, words.data());
	Image *image = new Image(data, transforms);
	data->release();
	return image;
}

} // namespace

TEST_F(GraphicsThreadsScreen, ImagesReleasedOnAnotherThreadWhileTheMainOneDraws)
{
	// The released images' copies fill the budget, so each new copy the
	// drawing makes evicts one while the releases walk the cache to drop
	// copies of their own.
	auto transforms = std::make_shared<TransformCache>(1024 * 1024);
	Image *drawn = newImage(8, 8, transforms);

	std::vector<Image *> released;
	for (int i = 0; i < 2000; i++)
	{
		released.push_back(newImage(6, 6, transforms));
		released.back()->draw(10, 10, 0.5f + i * 0.001f, 1, 1, 3, 3);
	}

	std::atomic<bool> done(false);
	std::thread releaser([&]() {
		for (Image *image : released)
			image->release();
		done = true;
	});
	int draws = 0;
	while (!done || draws < 1000)
	{
		// A new angle each time: a new copy, and an eviction.
		drawn->draw(20, 20, 0.001f * draws, 1, 1, 4, 4);
		draws++;
	}
	releaser.join();

	EXPECT_LE(transforms->getBytes(), transforms->getBudget());
	drawn->release();
	EXPECT_EQ(transforms->getCount(), 0u);
}

TEST(GraphicsThreads, CopiesAreDroppedOnOneThreadWhileAnotherMakesAndFindsThem)
{
	auto newSprite = []() {
		return std::shared_ptr<SDL_Surface>(
			SDL_CreateRGBSurface(SDL_SRCALPHA, 6, 6, 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF),
			SDL_FreeSurface);
	};
	TransformCache transforms(64 * 1024);
	std::atomic<bool> done(false);
	// What a release does: the copies of a surface go, then the surface.
	std::thread releaser([&]() {
		for (int i = 0; i < 3000; i++)
		{
			std::shared_ptr<SDL_Surface> sprite = newSprite();
			transforms.get(sprite.get(), i % 90, 1, 1);
			transforms.get(sprite.get(), 0, 2, 2);
			transforms.drop(sprite.get());
		}
		done = true;
	});
	// What drawing does: copies found again and new ones made.
	std::shared_ptr<SDL_Surface> drawn = newSprite();
	int draws = 0;
	while (!done)
	{
		EXPECT_NE(transforms.get(drawn.get(), draws % 360, 1, 1), nullptr);
		draws++;
	}
	releaser.join();
	transforms.drop(drawn.get());
	EXPECT_EQ(transforms.getCount(), 0u);
	EXPECT_EQ(transforms.getBytes(), 0u);
}

namespace
{

// Runs code in a state set up on a new thread and returns the string it
// returned (or the error).
std::string runOnWorker(const char *code)
{
	std::string result;
	std::thread worker([&]() {
		lua_State *L = luaL_newstate();
		if (lua_cpcall(L, kivo::luax_openstate, nullptr) != 0)
			result = "set-up failed";
		else if (luaL_dostring(L, code) != 0)
			result = std::string("error: ") + lua_tostring(L, -1);
		else
			result = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "nil";
		lua_close(L);
	});
	worker.join();
	return result;
}

} // namespace

TEST(GraphicsThreads, TheModuleOnAnotherThreadRefusesEveryFunction)
{
	struct Case
	{
		const char *code;
		const char *result;
	};
	const Case cases[] = {
		{"require('kivo.graphics') return select(2, pcall(kivo.graphics.setMode, 320, 240))",
			"kivo.graphics.setMode can only be used from the main thread."},
		{"require('kivo.graphics') return select(2, pcall(kivo.graphics.draw))",
			"kivo.graphics.draw can only be used from the main thread."},
		{"require('kivo.graphics') return select(2, pcall(kivo.graphics.print, 'x', 0, 0))",
			"kivo.graphics.print can only be used from the main thread."},
		{"require('kivo.graphics') return select(2, pcall(kivo.graphics.newFont))",
			"kivo.graphics.newFont can only be used from the main thread."},
		{"require('kivo.graphics') return select(2, pcall(kivo.graphics.newScreenshot))",
			"kivo.graphics.newScreenshot can only be used from the main thread."},
		// No module instance is taken there, and SDL video is left alone.
		{"require('kivo.graphics') return tostring((kivo._modules or {}).graphics)", "nil"},
		// Objects sent there keep their methods.
		{"require('kivo.graphics') local r = debug.getregistry()"
		 " return tostring(r.Image.getWidth and r.Quad.getViewport and r.Font.getWrap and true)",
			"true"},
	};
	const Uint32 video = SDL_WasInit(SDL_INIT_VIDEO);
	for (const Case &c : cases)
		EXPECT_EQ(runOnWorker(c.code), c.result) << c.code;
	EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), video);
}
