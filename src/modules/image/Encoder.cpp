#include "modules/image/Encoder.h"

#include "common/Exception.h"

#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The PNG file as libpng writes it, in memory from malloc.
struct PngBytes
{
	unsigned char *data;
	size_t size;
	size_t capacity;
	bool full;
};

void appendPng(png_structp png, png_bytep bytes, png_size_t count)
{
	PngBytes *out = static_cast<PngBytes *>(png_get_io_ptr(png));
	if (out->full)
		return;
	if (count > (size_t) INT_MAX - out->size)
	{
		out->full = true;
		return;
	}
	if (out->size + count > out->capacity)
	{
		size_t capacity = std::max(out->capacity * 2, out->size + count);
		unsigned char *grown = static_cast<unsigned char *>(realloc(out->data, capacity));
		if (grown == nullptr)
		{
			out->full = true;
			return;
		}
		out->data = grown;
		out->capacity = capacity;
	}
	memcpy(out->data + out->size, bytes, count);
	out->size += count;
}

void flushPng(png_structp)
{
}

// libpng reports its errors by a long jump back into writePngRows, whose
// frame holds nothing with a destructor.
void onPngError(png_structp png, png_const_charp)
{
	png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp)
{
}

// Writes the rows (8-bit RGBA, top to bottom) into out. False when libpng
// fails, out of memory as a rule.
bool writePngRows(png_structp png, png_infop info, png_bytepp rows, int width, int height, PngBytes *out)
{
	if (setjmp(png_jmpbuf(png)))
		return false;
	png_set_write_fn(png, out, appendPng, flushPng);
	png_set_IHDR(png, info, (png_uint_32) width, (png_uint_32) height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
		PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	png_set_rows(png, info, rows);
	png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
	return !out->full;
}

void releaseMalloced(void *data)
{
	free(data);
}

EncodedImageData *encodePng(const uint32_t *words, int width, int height)
{
	if (width < 1 || height < 1 || width > PNG_USER_WIDTH_MAX || height > PNG_USER_HEIGHT_MAX
		|| (long long) width * height * 4 > INT_MAX)
		throw Exception("Cannot encode image data of %dx%d pixels.", width, height);

	// Each pixel word as its bytes red, green, blue, alpha.
	std::vector<unsigned char> pixels((size_t) width * height * 4);
	std::vector<png_bytep> rows((size_t) height);
	for (int y = 0; y < height; y++)
	{
		unsigned char *row = pixels.data() + (size_t) y * width * 4;
		rows[(size_t) y] = row;
		const uint32_t *in = words + (size_t) y * width;
		for (int x = 0; x < width; x++)
		{
			row[x * 4] = (unsigned char) (in[x] >> 24);
			row[x * 4 + 1] = (unsigned char) (in[x] >> 16);
			row[x * 4 + 2] = (unsigned char) (in[x] >> 8);
			row[x * 4 + 3] = (unsigned char) in[x];
		}
	}

	png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
	png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
	PngBytes out = {nullptr, 0, 0, false};
	const bool written = info != nullptr && writePngRows(png, info, rows.data(), width, height, &out);
	png_destroy_write_struct(&png, &info);
	if (!written)
	{
		free(out.data);
		throw Exception("Could not encode the image data as PNG: out of memory.");
	}
	try
	{
		return new EncodedImageData(out.data, EncodedImageData::FORMAT_PNG, (int) out.size, releaseMalloced);
	}
	catch (...)
	{
		free(out.data);
		throw;
	}
}

} // anonymous namespace

EncodedImageData *encodePixels(const uint32_t *words, int width, int height, EncodedImageData::Format format)
{
	if (format == EncodedImageData::FORMAT_PNG)
		return encodePng(words, width, height);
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
