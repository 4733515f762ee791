/*
 * Holds the pixels and metrics of one glyph. The constructor makes a zeroed, tightly packed block,
 * a rasterizer fills it through getData(), and pad() then moves it into a power-of-two block. From
 * then on the width, height, byte size and the bounds computed from them count the padding, and
 * pointers taken from getData() before pad() are stale.
 */
#include "modules/font/GlyphData.h"

#include "common/Exception.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace kivo
{
namespace font
{

// Above this, the next power of two no longer fits an int.
static const int LARGEST_P2 = 1 << 30;

GlyphData::GlyphData(unsigned short glyph, const GlyphMetrics &metrics, Format format)
	: glyph(glyph)
	, height(metrics.height)
	, width(metrics.width)
	, advance(metrics.advance)
	, bearingX(metrics.bearingX)
	, bearingY(metrics.bearingY)
	, format(format)
	, padded(false)
{
	if (width <= 0 || height <= 0)
		return;

	// The block pad() makes is the largest this glyph ever needs; its size
	// must fit the int that getSize() reports.
	uint64_t paddedBytes = (uint64_t) next_p2(width) * (uint64_t) next_p2(height) * getBytesPerPixel(format);
	// next_p2 stops at 2^30, so a longer side needs its own test. A 20000 by 20000 RGBA glyph pads
	// to 32768 by 32768, which would take 4 GiB and is refused.
	if (width > LARGEST_P2 || height > LARGEST_P2 || paddedBytes > (uint64_t) INT_MAX)
		throw Exception("Glyph %d is too large (%d by %d pixels).", glyph, width, height);

	data.assign((size_t) width * height * getBytesPerPixel(format), 0);
}

void *GlyphData::getData() const
{
	if (data.empty())
		return nullptr;
	return const_cast<unsigned char *>(data.data());
}

int GlyphData::getSize() const
{
	if (data.empty())
		return 0;
	return getWidth() * getHeight() * getBytesPerPixel(format);
}

int GlyphData::getHeight() const
{
	return padded ? getPaddedHeight() : height;
}

int GlyphData::getWidth() const
{
	return padded ? getPaddedWidth() : width;
}

void GlyphData::pad()
{
	// The copy below reads rows at the unpadded stride, which no longer fits a block that is
	// already padded.
	if (data.empty() || padded)
		return;

	int bytes = getBytesPerPixel(format);
	size_t rowBytes = (size_t) width * bytes;
	size_t paddedRowBytes = (size_t) getPaddedWidth() * bytes;
	// A 5 by 3 RGBA glyph becomes 8 by 4: its 20-byte rows go to offsets 0, 32 and 64, and the
	// rest stays zero.
	std::vector<unsigned char> block(paddedRowBytes * getPaddedHeight(), 0);
	for (int row = 0; row < height; row++)
		memcpy(&block[row * paddedRowBytes], &data[row * rowBytes], rowBytes);

	data.swap(block);
	padded = true;
}

unsigned short GlyphData::getGlyph() const
{
	return glyph;
}

int GlyphData::getPaddedWidth() const
{
	return next_p2(width);
}

int GlyphData::getPaddedHeight() const
{
	return next_p2(height);
}

int GlyphData::getAdvance() const
{
	return advance;
}

int GlyphData::getBearingX() const
{
	return bearingX;
}

int GlyphData::getBearingY() const
{
	return bearingY;
}

int GlyphData::getMinX() const
{
	return bearingX;
}

int GlyphData::getMaxX() const
{
	// Bearing 1 and width 5 give 6 before pad() and 9 after it.
	return bearingX + getWidth();
}

int GlyphData::getMinY() const
{
	return getHeight() - bearingY;
}

int GlyphData::getMaxY() const
{
	return bearingY;
}

GlyphData::Format GlyphData::getFormat() const
{
	return format;
}

bool GlyphData::isPadded() const
{
	return padded;
}

int GlyphData::getBytesPerPixel(Format format)
{
	return format == FORMAT_RGBA ? 4 : 2;
}

int GlyphData::next_p2(int n)
{
	// Starting at 2 makes 0 and 1 give 2, while 5 gives 8 and 8 stays 8. The second test ends the
	// doubling before it overflows.
	int p = 2;
	while (p < n && p < LARGEST_P2)
		p *= 2;
	return p;
}

} // font
} // kivo
