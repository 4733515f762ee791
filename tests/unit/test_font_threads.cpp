// TrueType rasterizers made and released on several threads at once, all
// over the one FreeType library of the font module.
#include "common/StrongRef.h"
#include "modules/filesystem/FileData.h"
#include "modules/font/freetype/Font.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

using kivo::StrongRef;
using kivo::filesystem::FileData;
using kivo::font::GlyphData;
using kivo::font::Rasterizer;

TEST(FontThreads, RasterizersAreMadeAndReleasedOnManyThreadsAtOnce)
{
	std::ifstream in("/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf", std::ios::binary);
	// A file that cannot be opened gives an empty vector, which the size check then reports. The
	// extra parentheses keep this line from being parsed as a function declaration.
	const std::vector<char> vera((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	ASSERT_EQ(vera.size(), 65932u) << "the default font is missing";

	StrongRef<kivo::font::freetype::Font> module(new kivo::font::freetype::Font());
	StrongRef<FileData> data(new FileData((int) vera.size(), "Vera.ttf"));
	memcpy(data->getData(), vera.data(), vera.size());

	const int threadCount = 8;
	const int rounds = 40;
	std::atomic<int> made(0);
	std::atomic<int> wrongGlyphs(0);
	std::vector<std::thread> threads;
	for (int t = 0; t < threadCount; t++)
	{
		// The loop variable t changes while the threads run, so it is captured by value; the rest
		// is shared by reference and outlives the threads because of the joins.
		threads.emplace_back([&, t]() {
			for (int i = 0; i < rounds; i++)
			{
				// Sizes run from 8 to 19, and in the same round no two threads use the same size.
				StrongRef<Rasterizer> r(module->newRasterizer(data.get(), 8 + (t + i) % 12));
				StrongRef<GlyphData> glyph(r->getGlyphData('A'));
				if (glyph->getWidth() == 0 || glyph->getHeight() == 0)
					wrongGlyphs++;
				made++;
			}
		});
	}
	for (std::thread &thread : threads)
		thread.join();

	EXPECT_EQ(made.load(), threadCount * rounds);
	EXPECT_EQ(wrongGlyphs.load(), 0);
	// All 320 rasterizers must have returned their references; a count update lost between two
	// threads would leave a number other than 1.
	EXPECT_EQ(module->getReferenceCount(), 1);
	EXPECT_EQ(data->getReferenceCount(), 1);
}
