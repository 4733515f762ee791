#include "modules/image/Encoder.h"

#include "common/Exception.h"

#include <climits>
#include <cstring>

namespace kivo
{
namespace image
{

namespace
{

// File header (14 bytes) and BITMAPV4HEADER (108 bytes).
const int BMP_HEADER_SIZE = 14 + 108;
// Fixed header (18 bytes) and the TGA 2.0 footer (26 bytes).
const int TGA_HEADER_SIZE = 18;
const int TGA_FOOTER_SIZE = 26;

class ByteWriter
{
public:
	explicit ByteWriter(unsigned char *out)
		: out(out)
	{
	}

	void u8(unsigned int v) { *out++ = (unsigned char) v; }

	void u16(unsigned int v)
	{
		u8(v & 0xFF);
		u8((v >> 8) & 0xFF);
	}

	void u32(uint32_t v)
	{
		u16(v & 0xFFFF);
		u16(v >> 16);
	}

	void zeros(int count)
	{
		memset(out, 0, count);
		out += count;
	}

	void text(const char *s, int count)
	{
		memcpy(out, s, count);
		out += count;
	}

	// Bottom row first, each pixel as the bytes blue, green, red, alpha: the
	// little-endian word 0xAARRGGBB that both formats use.
	void pixelsBottomUp(const uint32_t *words, int width, int height)
	{
		for (int y = height - 1; y >= 0; y--)
		{
			const uint32_t *row = words + (size_t) y * width;
			for (int x = 0; x < width; x++)
			{
				uint32_t w = row[x];
				u8(w >> 8);
				u8(w >> 16);
				u8(w >> 24);
				u8(w);
			}
		}
	}

private:
	unsigned char *out;
};

void releaseBytes(void *data)
{
	delete[](unsigned char *) data;
}

void writeBMP(ByteWriter &w, const uint32_t *words, int width, int height, int pixelBytes)
{
	w.text("BM", 2);
	w.u32(BMP_HEADER_SIZE + pixelBytes);
	w.u32(0);
	w.u32(BMP_HEADER_SIZE);

	w.u32(108);
	w.u32(width);
	w.u32(height); // positive: rows bottom to top
	w.u16(1); // planes
	w.u16(32); // bits per pixel
	w.u32(3); // BI_BITFIELDS
	w.u32(pixelBytes);
	w.u32(2835); // 72 dots per inch, in dots per metre
	w.u32(2835);
	w.u32(0); // colours used
	w.u32(0); // important colours
	w.u32(0x00FF0000);
	w.u32(0x0000FF00);
	w.u32(0x000000FF);
	w.u32(0xFF000000);
	w.u32(0x73524742); // colour space "sRGB"
	w.zeros(36 + 12); // end points and gamma, unused for sRGB

	w.pixelsBottomUp(words, width, height);
}

void writeTGA(ByteWriter &w, const uint32_t *words, int width, int height)
{
	w.u8(0); // no image id
	w.u8(0); // no colour map
	w.u8(2); // uncompressed true colour
	w.zeros(5); // colour map: none
	w.u16(0); // x origin
	w.u16(0); // y origin
	w.u16(width);
	w.u16(height);
	w.u8(32);
	w.u8(8); // 8 alpha bits, origin at the bottom left

	w.pixelsBottomUp(words, width, height);

	w.u32(0); // no extension area
	w.u32(0); // no developer directory
	w.text("TRUEVISION-XFILE.", 18); // with its terminating zero
}

} // anonymous namespace

EncodedImageData *encodePixels(const uint32_t *words, int width, int height, EncodedImageData::Format format)
{
	if (format != EncodedImageData::FORMAT_BMP && format != EncodedImageData::FORMAT_TGA)
		throw Exception("Unknown image format %d.", (int) format);
	const int overhead = format == EncodedImageData::FORMAT_BMP ? BMP_HEADER_SIZE : TGA_HEADER_SIZE + TGA_FOOTER_SIZE;
	// TGA stores its sizes in 16 bits.
	const int maxSide = format == EncodedImageData::FORMAT_TGA ? 0xFFFF : INT_MAX;
	const long long pixelBytes = (long long) width * height * 4;
	if (width < 1 || height < 1 || width > maxSide || height > maxSide || pixelBytes + overhead > INT_MAX)
		throw Exception("Cannot encode image data of %dx%d pixels.", width, height);

	const int size = (int) pixelBytes + overhead;
	unsigned char *bytes = new unsigned char[size];
	ByteWriter w(bytes);
	if (format == EncodedImageData::FORMAT_BMP)
		writeBMP(w, words, width, height, (int) pixelBytes);
	else
		writeTGA(w, words, width, height);
	try
	{
		return new EncodedImageData(bytes, format, size, releaseBytes);
	}
	catch (...)
	{
		delete[] bytes;
		throw;
	}
}

} // image
} // kivo
