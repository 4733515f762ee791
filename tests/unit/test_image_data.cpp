// Image data in memory: pixel access, paste, encoding and decoding again.

#include "common/Exception.h"
#include "modules/image/Encoder.h"
#include "modules/image/sdl/ImageData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

using kivo::image::EncodedImageData;
using kivo::image::packPixel;
using kivo::image::pixel;
using kivo::image::unpackPixel;
using ImageData = kivo::image::sdl::ImageData;

namespace
{

// Releases an engine object when the test is done with it.
struct Releaser
{
	void operator()(kivo::Object *o) const { o->release(); }
};
// Ends in release() instead of delete, also when a failed ASSERT leaves the test early.
template <typename T>
using Held = std::unique_ptr<T, Releaser>;

// The same seed gives the same words on each run, so a failing case can be repeated.
std::vector<uint32_t> randomWords(int count, unsigned seed)
{
	std::mt19937 random(seed);
	std::vector<uint32_t> words(count);
	for (uint32_t &w : words)
		w = random();
	return words;
}

// Views the block as one word per pixel; the pointer is only good while d lives.
const uint32_t *wordsOf(const kivo::image::ImageData &d)
{
	return (const uint32_t *) d.getData();
}

// The documented paste, one pixel at a time in row-major order.
void referencePaste(std::vector<uint32_t> &dst, int dw, int dh, const std::vector<uint32_t> &src, int swidth,
	int sheight, int dx, int dy, int sx, int sy, int sw, int sh)
{
	// A pixel is skipped if either its source or its target lies outside, and a negative sw or sh
	// copies nothing. With dx = -1 and sx = 0, column 0 is lost and source column 1 lands in
	// target column 0. When dst and src are the same vector, later steps read what earlier ones
	// wrote, so the row-major order affects the result.
	for (int i = 0; i < sh; i++)
	{
		for (int j = 0; j < sw; j++)
		{
			const int tx = dx + j, ty = dy + i, fx = sx + j, fy = sy + i;
			if (tx >= 0 && tx < dw && ty >= 0 && ty < dh && fx >= 0 && fx < swidth && fy >= 0 && fy < sheight)
				dst[ty * dw + tx] = src[fy * swidth + fx];
		}
	}
}

} // anonymous namespace

TEST(ImageData, PixelWordHoldsRedInTheHighByte)
{
	ImageData d(2, 1);
	EXPECT_EQ(d.getSize(), 8);
	d.setPixel(1, 0, pixel{0x11, 0x22, 0x33, 0x44});
	EXPECT_EQ(wordsOf(d)[1], 0x11223344u);
	pixel p = d.getPixel(1, 0);
	EXPECT_EQ(p.r, 0x11);
	EXPECT_EQ(p.a, 0x44);
	// The neighbour still holds the zero that a new image starts with.
	EXPECT_EQ(wordsOf(d)[0], 0u);
}

TEST(ImageData, PositionsOutsideThrow)
{
	ImageData d(3, 2);
	// The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
	const int outside[][2] = {{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {-2147483647 - 1, 0}, {0, 2147483647}};
	for (const auto &p : outside)
	{
		EXPECT_THROW(d.getPixel(p[0], p[1]), kivo::Exception) << p[0] << ", " << p[1];
		EXPECT_THROW(d.setPixel(p[0], p[1], pixel{1, 2, 3, 4}), kivo::Exception) << p[0] << ", " << p[1];
	}
	try
	{
		d.setPixel(3, 1, pixel{1, 1, 1, 1});
		FAIL() << "no exception";
	}
	catch (const kivo::Exception &e)
	{
		EXPECT_STREQ(e.what(), "Pixel (3, 1) is outside the image data, which is 3x2 pixels.");
	}
	// The refused writes must not have changed any of the six pixels.
	for (int i = 0; i < 6; i++)
		EXPECT_EQ(wordsOf(d)[i], 0u);
}

TEST(ImageData, SizesThatCannotExistThrow)
{
	// 16383 x 65535 is refused for its total: 1073659905 pixels of 4 bytes make 4294639620 bytes,
	// more than a signed 32-bit int can hold.
	const int sizes[][2] = {{0, 1}, {1, 0}, {-1, 5}, {16384, 1}, {1, 65536}, {16383, 65535}, {2147483647, 2147483647}};
	for (const auto &s : sizes)
		EXPECT_THROW(ImageData(s[0], s[1]), kivo::Exception) << s[0] << "x" << s[1];
	ImageData widest(16383, 1);
	EXPECT_EQ(widest.getWidth(), 16383);
}

TEST(ImageData, CopiesAPixelBlock)
{
	std::vector<uint32_t> words = randomWords(5 * 3, 1);
	ImageData d(5, 3, words.data());
	EXPECT_EQ(memcmp(d.getData(), words.data(), words.size() * 4), 0);
	// Flipping one bit of the caller's block must not show in the image, which proves it holds its
	// own copy.
	words[0] ^= 1;
	EXPECT_NE(wordsOf(d)[0], words[0]);
	EXPECT_THROW(ImageData(5, 3, nullptr), kivo::Exception);
}

TEST(ImageData, ConvertsSurfacesTheWaySdlDoes)
{
	// Narrow channels are widened by SDL's own conversion, which is not bit
	// replication: red 16 of 31 becomes 0x83, not 0x84. No alpha gives 255.
	SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 1, 16, 0xF800, 0x07E0, 0x001F, 0);
	// Fatal on failure, because the next lines write through the surface.
	ASSERT_NE(s, nullptr);
	((Uint16 *) s->pixels)[0] = 0xF800;
	((Uint16 *) s->pixels)[1] = 0x001F;
	((Uint16 *) s->pixels)[2] = 0x8000;
	ImageData d(s);
	// Freed before the pixels are read, so the image cannot depend on the surface.
	SDL_FreeSurface(s);
	EXPECT_EQ(wordsOf(d)[0], 0xFF0000FFu);
	EXPECT_EQ(wordsOf(d)[1], 0x0000FFFFu);
	EXPECT_EQ(wordsOf(d)[2], 0x830000FFu);
}

// Even rounds paste an image onto itself, odd rounds from another one. Sides are 1 to 7 while
// positions run from -6 to 9 and extents from -2 to 12, so rectangles hang over edges, miss
// entirely or are empty.
TEST(ImageData, PasteMatchesThePixelByPixelRule)
{
	std::mt19937 random(7);
	std::uniform_int_distribution<int> coordinate(-6, 9);
	std::uniform_int_distribution<int> extent(-2, 12);
	for (int round = 0; round < 400; round++)
	{
		const bool self = round % 2 == 0;
		const int dw = 1 + random() % 7, dh = 1 + random() % 7;
		const int swidth = self ? dw : 1 + random() % 7, sheight = self ? dh : 1 + random() % 7;
		std::vector<uint32_t> dst = randomWords(dw * dh, round);
		std::vector<uint32_t> src = self ? dst : randomWords(swidth * sheight, round + 1000);
		const int dx = coordinate(random), dy = coordinate(random), sx = coordinate(random), sy = coordinate(random);
		const int sw = extent(random), sh = extent(random);

		ImageData target(dw, dh, dst.data());
		ImageData source(swidth, sheight, src.data());
		target.paste(self ? &target : &source, dx, dy, sx, sy, sw, sh);

		std::vector<uint32_t> expected = dst;
		// Passing expected as both source and target makes the reference show the same overlap
		// effects that a self-paste must have.
		if (self)
			referencePaste(expected, dw, dh, expected, dw, dh, dx, dy, sx, sy, sw, sh);
		else
			referencePaste(expected, dw, dh, src, swidth, sheight, dx, dy, sx, sy, sw, sh);
		ASSERT_EQ(memcmp(target.getData(), expected.data(), expected.size() * 4), 0)
			<< "round " << round << (self ? " (self)" : "") << ": " << dw << "x" << dh << " at " << dx << "," << dy
			<< " from " << sx << "," << sy << " size " << sw << "x" << sh;
	}
}

TEST(ImageData, PasteClampsHugeArgumentsSafely)
{
	ImageData a(4, 4), b(4, 4);
	b.setPixel(0, 0, pixel{9, 9, 9, 9});
	// Each of these two pastes misses: the first starts far right of the target, the second reads
	// from far below the source. Adding extents to such positions can exceed an int.
	a.paste(&b, 2147483647, -2147483647 - 1, 0, 0, 2147483647, 2147483647);
	a.paste(&b, 0, 0, -2147483647 - 1, 2147483647, 2147483647, 2147483647);
	for (int i = 0; i < 16; i++)
		EXPECT_EQ(wordsOf(a)[i], 0u);
	// Only one pixel fits from (3, 3): source (0, 0) goes to word 3 * 4 + 3 = 15.
	a.paste(&b, 3, 3, 0, 0, 2147483647, 2147483647);
	EXPECT_EQ(wordsOf(a)[15], 0x09090909u);
}

TEST(ImageData, EncodeAndDecodeGiveTheSamePixels)
{
	const int sizes[][2] = {{1, 1}, {3, 2}, {2, 3}, {5, 1}, {1, 7}, {17, 9}, {64, 33}};
	for (EncodedImageData::Format format : {EncodedImageData::FORMAT_BMP, EncodedImageData::FORMAT_TGA})
	{
		for (const auto &s : sizes)
		{
			for (unsigned seed : {1u, 2u})
			{
				std::vector<uint32_t> words = randomWords(s[0] * s[1], seed + s[0] * 100 + s[1]);
				// Zero alpha has to survive the trip, so a decoder that turned such a picture
				// opaque would fail here.
				if (seed == 2)
					std::fill(words.begin(), words.end(), 0); // all transparent black
				ImageData original(s[0], s[1], words.data());
				Held<EncodedImageData> encoded(original.encode(format));
				ASSERT_EQ(encoded->getFormat(), format);
				ImageData decoded(encoded.get());
				// The sizes are asserted first because the memcmp below reads as many bytes as the
				// original has.
				ASSERT_EQ(decoded.getWidth(), s[0]);
				ASSERT_EQ(decoded.getHeight(), s[1]);
				EXPECT_EQ(memcmp(decoded.getData(), words.data(), words.size() * 4), 0)
					<< (format == EncodedImageData::FORMAT_BMP ? "bmp " : "tga ") << s[0] << "x" << s[1] << " seed "
					<< seed;
			}
		}
	}
}

TEST(ImageData, DecodingRefusesWhatIsNotAPicture)
{
	// Bare signatures with no picture behind them, an empty input and plain text; each is labelled
	// BMP below whatever its first bytes say.
	const char *texts[] = {"", "BM", "GIF89a", "\xFF\xD8\xFF", "\x89PNG\r\n\x1A\n", "plain words, no picture"};
	for (const char *text : texts)
	{
		Held<EncodedImageData> data(
			new EncodedImageData((void *) text, EncodedImageData::FORMAT_BMP, (int) strlen(text)));
		EXPECT_THROW(ImageData decoded(data.get()), kivo::Exception) << text;
	}
}
