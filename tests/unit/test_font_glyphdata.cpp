// Glyph data sizes and padding, and what a font data keeps.
#include "common/Exception.h"
#include "modules/font/FontData.h"
#include "modules/font/GlyphData.h"
#include "modules/font/Rasterizer.h"

#include <gtest/gtest.h>

#include <vector>

using kivo::font::FontData;
using kivo::font::GlyphData;
using kivo::font::GlyphMetrics;
using kivo::font::Rasterizer;

// The result never goes below 2, so negative numbers, 0 and 1 all give 2. An exact power of two is
// kept (1024 stays 1024), and one more than it moves up to the next (1025 gives 2048).
TEST(FontGlyphData, NextPowerOfTwoIsAtLeastTwo)
{
	struct Case
	{
		int n;
		int expected;
	};
	const Case cases[] = {
		{-7, 2},
		{0, 2},
		{1, 2},
		{2, 2},
		{3, 4},
		{4, 4},
		{5, 8},
		{17, 32},
		{1024, 1024},
		{1025, 2048},
	};
	for (const Case &c : cases)
		EXPECT_EQ(GlyphData::next_p2(c.n), c.expected) << "n = " << c.n;
}

TEST(FontGlyphData, PaddingPutsTheBitmapInTheTopLeftOfAPowerOfTwoBlock)
{
	// The values stand in the order height, width, advance, x bearing, y bearing: here 3 high, 5
	// wide, advance 6, bearings 1 and 9.
	GlyphMetrics metrics = {3, 5, 6, 1, 9};
	GlyphData glyph('x', metrics, GlyphData::FORMAT_LUMINANCE_ALPHA);
	ASSERT_NE(glyph.getData(), nullptr);
	EXPECT_EQ(glyph.getWidth(), 5);
	EXPECT_EQ(glyph.getHeight(), 3);
	EXPECT_EQ(glyph.getSize(), 5 * 3 * 2);

	// The bytes are numbered 1 to 30, so each is distinct and none is 0; a 0 after padding can
	// only be a filler byte.
	unsigned char *bytes = (unsigned char *) glyph.getData();
	for (int i = 0; i < 5 * 3 * 2; i++)
		bytes[i] = (unsigned char) (i + 1);

	glyph.pad();
	EXPECT_TRUE(glyph.isPadded());
	EXPECT_EQ(glyph.getWidth(), 8);
	EXPECT_EQ(glyph.getHeight(), 4);
	EXPECT_EQ(glyph.getSize(), 64);
	// The extents follow the padded block, not the 5 by 3 bitmap: x runs from the bearing 1 to 1 +
	// 8, and minY is the padded height less the y bearing, 4 - 9 = -5.
	EXPECT_EQ(glyph.getMinX(), 1);
	EXPECT_EQ(glyph.getMaxX(), 1 + 8);
	EXPECT_EQ(glyph.getMinY(), 4 - 9);
	EXPECT_EQ(glyph.getMaxY(), 9);
	EXPECT_EQ(glyph.getAdvance(), 6);

	const unsigned char *padded = (const unsigned char *) glyph.getData();
	for (int y = 0; y < 4; y++)
	{
		for (int x = 0; x < 8; x++)
		{
			for (int b = 0; b < 2; b++)
			{
				// Padding changes the row stride from 5 to 8 pixels. Pixel (2, 1) was at byte (1 *
				// 5 + 2) * 2 = 14 and holds 15 and 16; it must now be found at byte (1 * 8 + 2) *
				// 2 = 20.
				int expected = (x < 5 && y < 3) ? (y * 5 + x) * 2 + b + 1 : 0;
				EXPECT_EQ(padded[(y * 8 + x) * 2 + b], expected) << "pixel " << x << ", " << y;
			}
		}
	}
}

TEST(FontGlyphData, RgbaGlyphsUseFourBytesPerPixel)
{
	// One row of three pixels takes 12 bytes. Padding makes it 4 by 2, because even a height of 1
	// is rounded up to 2.
	GlyphMetrics metrics = {1, 3, 3, 0, 0};
	GlyphData glyph('r', metrics, GlyphData::FORMAT_RGBA);
	EXPECT_EQ(glyph.getSize(), 12);
	glyph.pad();
	EXPECT_EQ(glyph.getSize(), 4 * 2 * 4);
	EXPECT_EQ(glyph.getFormat(), GlyphData::FORMAT_RGBA);
}

TEST(FontGlyphData, EmptyGlyphsHaveNoPixelsAndStayUnpadded)
{
	// One zero dimension is enough to leave no pixels. Padding has to skip these shapes, since
	// rounding would turn a 0 into 2 and give the glyph a block.
	const GlyphMetrics shapes[] = {{0, 0, 4, 0, 0}, {14, 0, 0, 0, 0}, {0, 7, 7, 0, 0}};
	for (const GlyphMetrics &metrics : shapes)
	{
		GlyphData glyph(' ', metrics, GlyphData::FORMAT_LUMINANCE_ALPHA);
		glyph.pad();
		EXPECT_EQ(glyph.getData(), nullptr);
		EXPECT_EQ(glyph.getSize(), 0);
		EXPECT_FALSE(glyph.isPadded());
		EXPECT_EQ(glyph.getWidth(), metrics.width);
		EXPECT_EQ(glyph.getHeight(), metrics.height);
	}
}

TEST(FontGlyphData, GlyphsTooLargeForTheirSizeFieldAreRefused)
{
	// 40000 * 40000 pixels of 4 bytes are 6,400,000,000 bytes, more than 32 bits can count.
	GlyphMetrics metrics = {40000, 40000, 0, 0, 0};
	EXPECT_THROW(GlyphData('w', metrics, GlyphData::FORMAT_RGBA), kivo::Exception);
}

namespace
{

// Makes glyphs whose width is their code; throws at one chosen code.
class CountingRasterizer : public Rasterizer
{
public:
	// No unsigned short equals -1, so by default no code throws.
	explicit CountingRasterizer(int failAt = -1)
		: failAt(failAt)
	{
		height = 9;
	}

	int getLineHeight() const { return 11; }

	GlyphData *getGlyphData(unsigned short glyph) const
	{
		if (glyph == failAt)
			throw kivo::Exception("glyph %d failed", glyph);
		// The second value is the width: code 10 gives a glyph 3 wide and 1 high with advance 10,
		// and a multiple of 7 gives width 0 and so no pixels.
		GlyphMetrics metrics = {1, glyph % 7, glyph, 0, 0};
		made.push_back(new GlyphData(glyph, metrics, GlyphData::FORMAT_LUMINANCE_ALPHA));
		// The reference from new goes to the caller; this second one keeps the pointer in the list
		// valid until the destructor releases it.
		made.back()->retain();
		return made.back();
	}

	int getNumGlyphs() const { return 256; }

	~CountingRasterizer()
	{
		for (GlyphData *glyph : made)
			glyph->release();
	}

	int failAt;
	// Each holds one extra reference, so tests can see what FontData keeps.
	mutable std::vector<GlyphData *> made;
};

} // anonymous namespace

TEST(FontFontData, HoldsOneGlyphPerByteAndKeepsItsRasterizer)
{
	CountingRasterizer *rasterizer = new CountingRasterizer();
	FontData *data = new FontData(rasterizer);
	EXPECT_EQ(rasterizer->getReferenceCount(), 2);
	EXPECT_EQ(data->getSize(), 256);
	EXPECT_EQ(data->getHeight(), 9);
	ASSERT_EQ(rasterizer->made.size(), 256u);

	GlyphData **table = (GlyphData **) data->getData();
	for (int i = 0; i < 256; i++)
	{
		EXPECT_EQ(table[i], rasterizer->made[i]);
		EXPECT_EQ(data->getGlyphData((unsigned short) i)->getGlyph(), i);
		EXPECT_EQ(rasterizer->made[i]->getReferenceCount(), 2);
	}
	// The table ends at code 255, and a code past it gives null instead of reading beyond the end.
	EXPECT_EQ(data->getGlyphData(256), nullptr);

	// The font data outlives Lua's reference to the rasterizer.
	rasterizer->release();
	EXPECT_EQ(rasterizer->getReferenceCount(), 1);

	// Without this reference, releasing the font data would destroy the rasterizer and its list
	// before the glyph counts below are read.
	rasterizer->retain();
	data->release();
	EXPECT_EQ(rasterizer->getReferenceCount(), 1);
	for (GlyphData *glyph : rasterizer->made)
		EXPECT_EQ(glyph->getReferenceCount(), 1);
	rasterizer->release();
}

TEST(FontFontData, ARasterizerFailureReleasesTheGlyphsMadeSoFar)
{
	// Codes 0 to 99 succeed and 100 throws before anything is added, hence 100 glyphs. No
	// destructor runs for an object whose constructor throws, so the references must be given back
	// as the constructor fails.
	CountingRasterizer *rasterizer = new CountingRasterizer(100);
	EXPECT_THROW(new FontData(rasterizer), kivo::Exception);
	EXPECT_EQ(rasterizer->getReferenceCount(), 1);
	ASSERT_EQ(rasterizer->made.size(), 100u);
	for (GlyphData *glyph : rasterizer->made)
		EXPECT_EQ(glyph->getReferenceCount(), 1);
	rasterizer->release();
}
