// Image fonts: the separator scan of the first row and the glyphs cut from it.
#include "common/StrongRef.h"
#include "modules/font/GlyphData.h"
#include "modules/font/ImageRasterizer.h"
#include "modules/image/sdl/ImageData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kivo::StrongRef;
using kivo::font::GlyphData;
using kivo::font::ImageRasterizer;
using kivo::image::pixel;

namespace
{

// In most cases below S stands in the top left corner, and that pixel's colour is what marks a
// separator.
const pixel S = {255, 0, 255, 255};
const pixel A = {10, 20, 30, 255};
const pixel B = {0, 0, 0, 255};
const pixel C = {200, 100, 50, 128};
// This differs from B in alpha alone, so comparing all four channels tells a cleared separator
// from a black glyph pixel.
const pixel CLEAR = {0, 0, 0, 0};

bool same(const pixel &a, const pixel &b)
{
	return kivo::font::equal(a, b);
}

// An image data whose rows are given pixel by pixel.
kivo::image::ImageData *makeImage(const std::vector<std::vector<pixel>> &rows)
{
	// The first row sets the width, so there must be at least one row and no later row may be
	// shorter. The caller owns the returned reference.
	int width = (int) rows[0].size();
	auto *image = new kivo::image::sdl::ImageData(width, (int) rows.size());
	for (size_t y = 0; y < rows.size(); y++)
	{
		for (int x = 0; x < width; x++)
			image->setPixel(x, (int) y, rows[y][x]);
	}
	return image;
}

ImageRasterizer *makeRasterizer(kivo::image::ImageData *image, const std::string &glyphs)
{
	// This array is gone when the function returns, so the rasterizer has to take what it needs
	// from the codes while it is being constructed.
	std::vector<unsigned short> codes(glyphs.begin(), glyphs.end());
	return new ImageRasterizer(image, codes.data(), (int) codes.size());
}

pixel glyphPixel(const GlyphData *glyph, int x, int y)
{
	// For a padded glyph getWidth is the padded width, which is also the row stride; each pixel
	// takes four bytes.
	const unsigned char *p = (const unsigned char *) glyph->getData() + (y * glyph->getWidth() + x) * 4;
	pixel result = {p[0], p[1], p[2], p[3]};
	return result;
}

} // anonymous namespace

// The first row S A A S B S with the glyphs "ab".
TEST(FontImageRasterizer, SeparatorRunsSplitTheFirstRowIntoGlyphs)
{
	StrongRef<kivo::image::ImageData> image(makeImage({
		{S, A, A, S, B, S},
		{C, S, A, S, C, C},
	}));
	StrongRef<ImageRasterizer> r(makeRasterizer(image.get(), "ab"));
	EXPECT_EQ(r->getHeight(), 2);
	EXPECT_EQ(r->getLineHeight(), 2);
	EXPECT_EQ(r->getNumGlyphs(), 2);

	StrongRef<GlyphData> a(r->getGlyphData('a'));
	// The advance is the glyph's two columns plus the one separator column after it.
	EXPECT_EQ(a->getAdvance(), 3);
	EXPECT_EQ(a->getFormat(), GlyphData::FORMAT_RGBA);
	// A 2 by 2 glyph already has power of two sides, so padding keeps its size but still marks it
	// as padded.
	EXPECT_TRUE(a->isPadded());
	EXPECT_EQ(a->getWidth(), 2);
	EXPECT_EQ(a->getHeight(), 2);
	EXPECT_EQ(a->getBearingX(), 0);
	EXPECT_EQ(a->getBearingY(), 0);
	EXPECT_TRUE(same(glyphPixel(a.get(), 0, 0), A));
	EXPECT_TRUE(same(glyphPixel(a.get(), 1, 0), A));
	// Separator pixels below the glyph row were made transparent first.
	EXPECT_TRUE(same(glyphPixel(a.get(), 0, 1), CLEAR));
	EXPECT_TRUE(same(glyphPixel(a.get(), 1, 1), A));

	StrongRef<GlyphData> b(r->getGlyphData('b'));
	// No code follows 'b', so the separator at the end of the row adds nothing to its single
	// column. The padded block is nevertheless two pixels wide.
	EXPECT_EQ(b->getAdvance(), 1);
	EXPECT_EQ(b->getSize(), 2 * 2 * 4);
	// Black stays opaque black; padding is transparent.
	EXPECT_TRUE(same(glyphPixel(b.get(), 0, 0), B));
	EXPECT_TRUE(same(glyphPixel(b.get(), 0, 1), C));
	EXPECT_TRUE(same(glyphPixel(b.get(), 1, 0), CLEAR));

	// Separators are cleared in the caller's own image data, not in a copy, and in every row: both
	// S pixels of the second row become transparent too.
	const std::vector<std::vector<pixel>> after = {
		{CLEAR, A, A, CLEAR, B, CLEAR},
		{C, CLEAR, A, CLEAR, C, C},
	};
	for (int y = 0; y < 2; y++)
	{
		for (int x = 0; x < 6; x++)
			EXPECT_TRUE(same(image->getPixel(x, y), after[y][x])) << "pixel " << x << ", " << y;
	}
}

TEST(FontImageRasterizer, CodesWithoutAGlyphHaveWidthZero)
{
	struct Case
	{
		const char *name;
		std::vector<pixel> row;
		std::string glyphs;
		unsigned short code;
	};
	// The first row decides what exists: S A S B holds two glyphs, so a third code finds none, and
	// a row of separators alone holds no glyph at all.
	const Case cases[] = {
		{"more codes than glyphs", {S, A, S, B}, "abc", 'c'},
		{"a code not listed", {S, A, S, B}, "ab", 'z'},
		{"no glyph at all", {S, S, S, S}, "ab", 'a'},
		{"a one-pixel image", {S}, "a", 'a'},
		{"an empty glyph list", {S, A, S}, "", 'a'},
		{"a code above a byte", {S, A, S}, "a", 300},
	};
	for (const Case &c : cases)
	{
		StrongRef<kivo::image::ImageData> image(makeImage({c.row}));
		StrongRef<ImageRasterizer> r(makeRasterizer(image.get(), c.glyphs));
		// A code without a glyph still yields an object, not null. It keeps the image's height of
		// 1, but with width 0 it has no pixels and padding leaves it alone.
		StrongRef<GlyphData> glyph(r->getGlyphData(c.code));
		EXPECT_EQ(glyph->getWidth(), 0) << c.name;
		EXPECT_EQ(glyph->getAdvance(), 0) << c.name;
		EXPECT_EQ(glyph->getData(), nullptr) << c.name;
		EXPECT_EQ(glyph->getSize(), 0) << c.name;
		EXPECT_EQ(glyph->getHeight(), 1) << c.name;
		EXPECT_FALSE(glyph->isPadded()) << c.name;
	}
}

TEST(FontImageRasterizer, AdvancesFollowTheScan)
{
	struct Case
	{
		const char *name;
		std::vector<pixel> row;
		std::string glyphs;
		std::vector<int> advances;
	};
	// An advance is the glyph's width plus the run after it. In "wide runs" the first glyph is 1
	// wide with 3 separators after it, giving 4, and the last one is just B C, giving 2. With A in
	// the top left corner, A separates and S is an ordinary glyph pixel.
	const Case cases[] = {
		// The last glyph found gets a spacing only when more codes follow.
		{"trailing run, no code after", {S, A, S, S}, "a", {1}},
		{"trailing run, a code after", {S, A, S, S}, "ab", {3, 0}},
		{"the top left colour separates", {A, S, A, B, A}, "ab", {2, 1}},
		{"wide runs", {S, S, A, S, S, S, B, C, S}, "ab", {4, 2}},
		{"a code listed twice takes its later glyph", {S, A, S, B, B, S}, "aa", {3}},
	};
	for (const Case &c : cases)
	{
		StrongRef<kivo::image::ImageData> image(makeImage({c.row}));
		StrongRef<ImageRasterizer> r(makeRasterizer(image.get(), c.glyphs));
		// The loop runs over the advances, not the codes, so the code listed twice is looked up
		// once.
		for (size_t i = 0; i < c.advances.size(); i++)
		{
			StrongRef<GlyphData> glyph(r->getGlyphData((unsigned char) c.glyphs[i]));
			EXPECT_EQ(glyph->getAdvance(), c.advances[i]) << c.name << ", glyph " << i;
		}
	}
}

TEST(FontImageRasterizer, KeepsItsImageData)
{
	kivo::image::ImageData *image = makeImage({{S, A, S}});
	ImageRasterizer *r = makeRasterizer(image, "a");
	// One reference is the test's own from new, the other the rasterizer's, which must be given
	// back when the rasterizer is destroyed.
	EXPECT_EQ(image->getReferenceCount(), 2);
	r->release();
	EXPECT_EQ(image->getReferenceCount(), 1);
	image->release();
}
