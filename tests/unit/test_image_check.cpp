// The structural checks that keep damaged BMP, GIF, JPEG, PCX and TGA files
// away from SDL_image's readers.

#include "modules/image/PictureCheck.h"

#include "modules/image/Encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using kivo::image::EncodedImageData;
using kivo::image::PictureCheck;

namespace
{

typedef std::vector<unsigned char> Bytes;

bool sound(const Bytes &b)
{
	return PictureCheck::findDamage(b.data(), (int) b.size()) == nullptr;
}

Bytes encoded(EncodedImageData::Format format, int width, int height)
{
	std::vector<uint32_t> words(width * height, 0x10203040);
	EncodedImageData *e = kivo::image::encodePixels(words.data(), width, height, format);
	const unsigned char *p = (const unsigned char *) e->getData();
	Bytes b(p, p + e->getSize());
	e->release();
	return b;
}

// A GIF of width x height with a two-entry colour table and one image whose
// LZW data is the given codes of codeBits bits each (minimum code size
// minimumCodeSize), packed least significant bit first.
Bytes gif(const std::vector<int> &codes, int codeBits = 3, int minimumCodeSize = 2, int width = 2, int height = 2)
{
	Bytes b = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
	b.insert(b.end(),
		{0x2C, 0, 0, 0, 0, (unsigned char) width, (unsigned char) (width >> 8), (unsigned char) height,
			(unsigned char) (height >> 8), 0, (unsigned char) minimumCodeSize});
	Bytes data;
	uint32_t acc = 0;
	int count = 0;
	for (int code : codes)
	{
		acc |= uint32_t(code) << count;
		count += codeBits;
		while (count >= 8)
		{
			data.push_back(acc & 0xFF);
			acc >>= 8;
			count -= 8;
		}
	}
	if (count > 0)
		data.push_back(acc & 0xFF);
	b.push_back((unsigned char) data.size());
	b.insert(b.end(), data.begin(), data.end());
	b.insert(b.end(), {0, 0x3B});
	return b;
}

} // anonymous namespace

TEST(PictureCheck, EncodedBmpIsSoundAndEveryShorterCopyIsNot)
{
	const Bytes whole = encoded(EncodedImageData::FORMAT_BMP, 5, 3);
	EXPECT_TRUE(sound(whole));
	for (size_t n = 2; n < whole.size(); n++)
		EXPECT_FALSE(sound(Bytes(whole.begin(), whole.begin() + n))) << n;
}

TEST(PictureCheck, BmpHeadersThatClaimTooMuch)
{
	Bytes b = encoded(EncodedImageData::FORMAT_BMP, 2, 2);
	const struct
	{
		const char *what;
		int offset;
		uint32_t value;
	} cases[] = {
		{"taller than its pixels", 22, 3},
		{"wider than its pixels", 18, 3},
		{"zero width", 18, 0},
		{"negative width", 18, 0xFFFFFFFF},
		{"zero bits per pixel", 28, 0},
		{"pixel offset past the end", 10, 4000},
		{"pixel offset inside the header", 10, 20},
		{"header longer than the file", 14, 5000},
	};
	for (const auto &c : cases)
	{
		Bytes changed = b;
		if (c.offset == 28)
			changed[28] = changed[29] = 0;
		else
			for (int i = 0; i < 4; i++)
				changed[c.offset + i] = (unsigned char) (c.value >> (8 * i));
		EXPECT_FALSE(sound(changed)) << c.what;
	}
	Bytes topDown = b;
	for (int i = 0; i < 4; i++)
		topDown[22 + i] = (unsigned char) (uint32_t(-2) >> (8 * i));
	EXPECT_TRUE(sound(topDown)) << "negative height means rows top to bottom";
}

TEST(PictureCheck, JpegNeedsItsEndMarkerAfterTheScan)
{
	const struct
	{
		const char *what;
		Bytes bytes;
		bool sound;
	} cases[] = {
		{"whole", {0xFF, 0xD8, 0xFF, 0xDA, 1, 2, 0xFF, 0xD9}, true},
		{"data after the end marker", {0xFF, 0xD8, 0xFF, 0xDA, 1, 2, 0xFF, 0xD9, 7, 7}, true},
		{"end marker of a thumbnail only", {0xFF, 0xD8, 0xFF, 0xD9, 0xFF, 0xDA, 1, 2, 3}, false},
		{"cut inside the scan", {0xFF, 0xD8, 0xFF, 0xDA, 1, 2, 3}, false},
		{"no scan", {0xFF, 0xD8, 0xFF, 0xDB, 0xFF, 0xD9}, false},
		{"signature only", {0xFF, 0xD8}, false},
	};
	for (const auto &c : cases)
		EXPECT_EQ(sound(c.bytes), c.sound) << c.what;
}

TEST(PictureCheck, GifCodeStreams)
{
	// Minimum code size 2: literals 0..3, clear 4, end 5, first free code 6.
	const struct
	{
		const char *what;
		Bytes bytes;
		bool sound;
	} cases[] = {
		{"literals after clears", gif({4, 0, 4, 1, 4, 2, 4, 3, 5}), true},
		{"codes made on the way", gif({4, 1, 1, 6, 5}), true},
		{"the code being made (KwKwK)", gif({4, 1, 6, 5}), true},
		{"no clear code first", gif({1, 6, 5}), true},
		{"data ends before the end code", gif({4, 1, 2}), true},
		{"a code not made yet", gif({4, 1, 7, 5}), false},
		{"a table code right after a clear", gif({4, 6, 5}), false},
		{"minimum code size 0", gif({4, 0, 5}, 3, 0), false},
		{"minimum code size 9", gif({4, 0, 5}, 3, 9), false},
		{"zero width", gif({4, 0, 5}, 3, 2, 0, 2), false},
		{"wider than SDL allows", gif({4, 0, 5}, 3, 2, 16384, 1), false},
	};
	for (const auto &c : cases)
		EXPECT_EQ(sound(c.bytes), c.sound) << c.what;
}

TEST(PictureCheck, GifCodesGrowAfterTheTableFillsAWidth)
{
	// After literal 1, codes 1 add entries 6 and 7; with entry 8 made the
	// codes are 4 bits wide. Code 8 (the one being made) then follows.
	std::vector<int> codes = {4, 1, 1, 1};
	Bytes threeBits = gif(codes);
	EXPECT_TRUE(sound(threeBits));

	Bytes b = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255, 0x2C, 0, 0, 0, 0, 2, 0, 2,
		0, 0, 2};
	// 3-bit codes 4, 1, 1, 1 (entries 6, 7, then 8 widens to 4 bits), then
	// 4-bit codes 8 and 5.
	uint32_t acc = 4 | (1 << 3) | (1 << 6) | (1 << 9) | (8 << 12) | (5 << 16);
	b.insert(b.end(), {3, (unsigned char) acc, (unsigned char) (acc >> 8), (unsigned char) (acc >> 16), 0, 0x3B});
	EXPECT_TRUE(sound(b));
	b[b.size() - 4] = (unsigned char) ((acc >> 8 & 0x0F) | (9 << 4)); // code 9 is not made yet
	EXPECT_FALSE(sound(b));
}

TEST(PictureCheck, GifCutAnywhereBeforeTheImageEndsIsDamaged)
{
	const Bytes whole = gif({4, 0, 4, 1, 4, 2, 4, 3, 5});
	EXPECT_TRUE(sound(whole));
	// Everything up to the block terminator belongs to the first image.
	for (size_t n = 4; n < whole.size() - 1; n++)
		EXPECT_FALSE(sound(Bytes(whole.begin(), whole.begin() + n))) << n;
}

TEST(PictureCheck, Tga)
{
	const Bytes whole = encoded(EncodedImageData::FORMAT_TGA, 4, 3);
	EXPECT_TRUE(PictureCheck::isSoundTGA(whole.data(), (int) whole.size()));
	const size_t pixelsEnd = 18 + 4 * 3 * 4;
	for (size_t n = 0; n < pixelsEnd; n++)
		EXPECT_FALSE(PictureCheck::isSoundTGA(whole.data(), (int) n)) << n;
	EXPECT_TRUE(PictureCheck::isSoundTGA(whole.data(), (int) pixelsEnd)) << "the footer is optional";

	// 2x1 run-length true colour, 24 bits: one run packet of two pixels.
	Bytes rle = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 0x81, 1, 2, 3};
	EXPECT_TRUE(PictureCheck::isSoundTGA(rle.data(), (int) rle.size()));
	for (size_t n = 0; n < rle.size(); n++)
		EXPECT_FALSE(PictureCheck::isSoundTGA(rle.data(), (int) n)) << n;
	Bytes raw = rle;
	raw[18] = 0x01; // a raw packet of two pixels needs six bytes
	EXPECT_FALSE(PictureCheck::isSoundTGA(raw.data(), (int) raw.size()));

	const struct
	{
		const char *what;
		int offset;
		unsigned char value;
	} damaged[] = {{"unknown image type", 2, 4}, {"zero width", 12, 0}, {"zero height", 14, 0}, {"zero bits", 16, 0},
		{"colour map type 2", 1, 2}, {"taller than its pixels", 14, 10}};
	for (const auto &c : damaged)
	{
		Bytes changed = whole;
		changed[c.offset] = c.value;
		EXPECT_FALSE(PictureCheck::isSoundTGA(changed.data(), (int) changed.size())) << c.what;
	}
}

// A PCX header (the 128 bytes SDL_image reads) for a window of width x
// height pixels at (x, y), with the given bits per pixel, planes and bytes
// per plane line.
Bytes pcx(int x, int y, int width, int height, int bits, int planes, int lineBytes)
{
	Bytes b(128, 0);
	b[0] = 10;
	b[1] = 5;
	b[2] = 1;
	b[3] = (unsigned char) bits;
	const int window[] = {x, y, x + width - 1, y + height - 1};
	for (int i = 0; i < 4; i++)
	{
		b[4 + 2 * i] = (unsigned char) window[i];
		b[5 + 2 * i] = (unsigned char) (window[i] >> 8);
	}
	b[65] = (unsigned char) planes;
	b[66] = (unsigned char) lineBytes;
	b[67] = (unsigned char) (lineBytes >> 8);
	return b;
}

TEST(PictureCheck, PcxWindowAndLinesMustFit)
{
	const struct
	{
		const char *what;
		Bytes header;
		bool sound;
	} cases[] = {
		{"8-bit, lines padded to even", pcx(0, 0, 5, 3, 8, 1, 6), true},
		{"24-bit in three planes", pcx(0, 0, 5, 3, 8, 3, 5), true},
		{"1-bit in four planes", pcx(0, 0, 9, 2, 1, 4, 2), true},
		{"window away from the origin", pcx(-20, 300, 4, 4, 8, 1, 4), true},
		{"lines a byte short", pcx(0, 0, 5, 3, 8, 3, 4), false},
		{"1-bit lines a byte short", pcx(0, 0, 9, 2, 1, 4, 1), false},
		{"wide window over short lines", pcx(0, 0, 8197, 3, 8, 3, 6), false},
		{"negative bytes per line", pcx(0, 0, 5, 3, 8, 1, -1), false},
		{"right edge left of the left edge", pcx(10, 0, -3, 3, 8, 1, 6), false},
		{"bottom above the top", pcx(0, 256, 5, -253, 8, 1, 6), false},
	};
	for (const auto &c : cases)
		EXPECT_EQ(sound(c.header), c.sound) << c.what;
	// A header cut before the line count is left to SDL_image, which reads
	// the missing bytes as zeros and refuses them.
	Bytes cut = pcx(0, 0, 5, 3, 8, 1, -1);
	cut.resize(60);
	EXPECT_TRUE(sound(cut));
}

TEST(PictureCheck, OtherFormatsAreLeftAlone)
{
	const std::string png = "\x89PNG\r\n\x1A\n";
	EXPECT_EQ(PictureCheck::findDamage((const unsigned char *) png.data(), (int) png.size()), nullptr);
	const std::string text = "hello";
	EXPECT_EQ(PictureCheck::findDamage((const unsigned char *) text.data(), (int) text.size()), nullptr);
}
