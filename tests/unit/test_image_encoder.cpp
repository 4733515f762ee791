// The byte layout of the BMP and TGA files image data encodes to.

#include "modules/image/Encoder.h"

#include "common/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

using kivo::image::EncodedImageData;
using kivo::image::encodePixels;

namespace
{

// Starts at the highest byte and multiplies by 256 on the way down, so the result doesn't depend
// on the byte order of the machine running the test. The bytes 0x92, 0, 0, 0 give 146. A count
// above 4 would push the upper bytes out of the result.
uint32_t le(const unsigned char *p, int count)
{
	uint32_t value = 0;
	for (int i = count - 1; i >= 0; i--)
		value = value * 256 + p[i];
	return value;
}

// 3x2 pixels, words 0xRRGGBBAA; row 0 on top.
const uint32_t WORDS[] = {0x01020304, 0x05060708, 0x090A0B0C, 0x11121314, 0x15161718, 0x191A1B1C};

// Uses up the caller's reference. The bytes are copied before the release because the data may go
// with the object, and the explicit size keeps zero bytes that would otherwise end the string.
std::string bytesOf(EncodedImageData *e)
{
	std::string s((const char *) e->getData(), e->getSize());
	e->release();
	return s;
}

} // anonymous namespace

TEST(Encoder, BmpHasAVersion4HeaderWithAlphaMask)
{
	const std::string s = bytesOf(encodePixels(WORDS, 3, 2, EncodedImageData::FORMAT_BMP));
	const unsigned char *b = (const unsigned char *) s.data();
	// A 14-byte file header and a 108-byte info header make 122, followed by 3 * 2 pixels of 4
	// bytes each.
	ASSERT_EQ(s.size(), 122u + 24u);
	EXPECT_EQ(s.substr(0, 2), "BM");
	EXPECT_EQ(le(b + 2, 4), 146u); // file size
	EXPECT_EQ(le(b + 10, 4), 122u); // pixel offset
	EXPECT_EQ(le(b + 14, 4), 108u); // header size
	EXPECT_EQ(le(b + 18, 4), 3u);
	EXPECT_EQ(le(b + 22, 4), 2u); // positive: bottom row first
	EXPECT_EQ(le(b + 26, 2), 1u);
	EXPECT_EQ(le(b + 28, 2), 32u);
	EXPECT_EQ(le(b + 30, 4), 3u); // bit fields
	EXPECT_EQ(le(b + 34, 4), 24u);
	// The masks apply to a pixel read as a little-endian word. Bytes stored as blue, green, red,
	// alpha read back as 0xAARRGGBB, which puts red at 0x00FF0000.
	EXPECT_EQ(le(b + 54, 4), 0x00FF0000u);
	EXPECT_EQ(le(b + 58, 4), 0x0000FF00u);
	EXPECT_EQ(le(b + 62, 4), 0x000000FFu);
	EXPECT_EQ(le(b + 66, 4), 0xFF000000u);
	// The colour space tag "sRGB" is a 32-bit number, so its letters appear reversed in a
	// little-endian file.
	EXPECT_EQ(s.substr(70, 4), "BGRs");
	// First stored pixel: the bottom-left one, as blue, green, red, alpha.
	const unsigned char first[] = {0x13, 0x12, 0x11, 0x14};
	EXPECT_EQ(memcmp(b + 122, first, 4), 0);
	// The sixth and last pixel starts at 122 + 5 * 4 = 142. With the bottom row stored first, it
	// is the right end of the top row, 0x090A0B0C.
	const unsigned char last[] = {0x0B, 0x0A, 0x09, 0x0C};
	EXPECT_EQ(memcmp(b + 142, last, 4), 0);
}

TEST(Encoder, TgaIsUncompressedTrueColourWithAFooter)
{
	const std::string s = bytesOf(encodePixels(WORDS, 3, 2, EncodedImageData::FORMAT_TGA));
	const unsigned char *b = (const unsigned char *) s.data();
	ASSERT_EQ(s.size(), 18u + 24u + 26u);
	// Type 2 is uncompressed true colour. Width 3 and height 2 are 16-bit little-endian fields at
	// offsets 12 and 14, followed by 32 bits per pixel. The final 8 declares eight alpha bits and
	// leaves the origin bits clear, which means bottom left.
	const unsigned char header[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 32, 8};
	EXPECT_EQ(memcmp(b, header, sizeof(header)), 0);
	const unsigned char first[] = {0x13, 0x12, 0x11, 0x14};
	EXPECT_EQ(memcmp(b + 18, first, 4), 0);
	// The footer starts at 18 + 24 = 42 with two offsets, to the extension area and the developer
	// directory; zero means that the file has neither.
	EXPECT_EQ(le(b + 42, 4), 0u);
	EXPECT_EQ(le(b + 46, 4), 0u);
	// The length is given because the signature's closing zero byte is part of the format, and a
	// string built without a length would stop before it.
	EXPECT_EQ(s.substr(50), std::string("TRUEVISION-XFILE.\0", 18));
}

TEST(Encoder, RefusesImpossibleInput)
{
	EXPECT_THROW(encodePixels(WORDS, 0, 2, EncodedImageData::FORMAT_BMP), kivo::Exception);
	EXPECT_THROW(encodePixels(WORDS, 3, -1, EncodedImageData::FORMAT_TGA), kivo::Exception);
	// A TGA side is stored in 16 bits, so 70000 can't be written although the pixels would take
	// only 280000 bytes. WORDS holds just six values, so the oversized calls must throw before
	// they read any pixels.
	EXPECT_THROW(encodePixels(WORDS, 70000, 1, EncodedImageData::FORMAT_TGA), kivo::Exception);
	// Each side is fine alone, but 30000 * 30000 * 4 is 3.6 billion bytes, more than a signed
	// 32-bit size can hold.
	EXPECT_THROW(encodePixels(WORDS, 30000, 30000, EncodedImageData::FORMAT_BMP), kivo::Exception);
	EXPECT_THROW(encodePixels(WORDS, 3, 2, EncodedImageData::FORMAT_MAX_ENUM), kivo::Exception);
}

TEST(EncodedImageData, FormatNamesBothWays)
{
	const struct
	{
		const char *name;
		EncodedImageData::Format format;
	} cases[] = {{"tga", EncodedImageData::FORMAT_TGA}, {"bmp", EncodedImageData::FORMAT_BMP},
		{"png", EncodedImageData::FORMAT_PNG}};
	for (const auto &c : cases)
	{
		EncodedImageData::Format f = EncodedImageData::FORMAT_MAX_ENUM;
		EXPECT_TRUE(EncodedImageData::getConstant(c.name, f));
		EXPECT_EQ(f, c.format);
		const char *name = nullptr;
		EXPECT_TRUE(EncodedImageData::getConstant(c.format, name));
		EXPECT_STREQ(name, c.name);
	}
	EncodedImageData::Format untouched = EncodedImageData::FORMAT_BMP;
	// Lookups are case-sensitive, and a failed one must leave the output as it was.
	EXPECT_FALSE(EncodedImageData::getConstant("gif", untouched));
	EXPECT_FALSE(EncodedImageData::getConstant("TGA", untouched));
	EXPECT_EQ(untouched, EncodedImageData::FORMAT_BMP);
}

TEST(EncodedImageData, CallsItsReleaseFunctionOnce)
{
	// The lambda can reach these without a capture because they are static, and only a lambda
	// without captures converts to a plain function pointer. They outlive the test, so the count
	// is set again below in case the test is repeated in one process.
	static int released = 0;
	static void *seen = nullptr;
	released = 0;
	char block[4];
	EncodedImageData *e = new EncodedImageData(block, EncodedImageData::FORMAT_TGA, 4, [](void *p) {
		released++;
		seen = p;
	});
	EXPECT_EQ(e->getSize(), 4);
	e->release();
	EXPECT_EQ(released, 1);
	EXPECT_EQ(seen, (void *) block);

	// Made without a release function: the block is on the stack, so nothing may free it, and the
	// count has to stay at 1.
	EncodedImageData *plain = new EncodedImageData(block, EncodedImageData::FORMAT_BMP, 4);
	plain->release();
	EXPECT_EQ(released, 1);
}
