#include "modules/image/PictureCheck.h"

#include <cstdlib>
#include <cstring>

namespace kivo
{
namespace image
{

namespace
{

uint32_t readLE16(const unsigned char *p)
{
	return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

uint32_t readLE32(const unsigned char *p)
{
	return readLE16(p) | (readLE16(p + 2) << 16);
}

// The number of codes of GIF's LZW, which has at most 12 bits.
const int LZW_TABLE_SIZE = 4096;

// SDL_image's GIF reader uses the surface it asks SDL for without checking
// that it got one: keep within what SDL can make (at most 16383 pixels wide)
// and within a size that can be allocated even on a small machine.
const uint32_t GIF_MAX_WIDTH = 16383;
const uint32_t GIF_MAX_PIXELS = 1u << 24;

} // anonymous namespace

const char *PictureCheck::findDamage(const unsigned char *bytes, int size)
{
	if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
		return isSoundBMP(bytes, size) ? nullptr : "the BMP file is damaged or cut short.";
	if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8)
		return isSoundJPEG(bytes, size) ? nullptr : "the JPEG file is damaged or cut short.";
	if (size >= 4 && memcmp(bytes, "GIF8", 4) == 0)
		return isSoundGIF(bytes, size) ? nullptr : "the GIF file is damaged or cut short.";
	// SDL_image's PCX signature: ZSoft, version 5, raw or run-length.
	if (size >= 3 && bytes[0] == 10 && bytes[1] == 5 && bytes[2] <= 1)
		return isSoundPCX(bytes, size) ? nullptr : "the PCX file is damaged or cut short.";
	return nullptr;
}

bool PictureCheck::isSoundBMP(const unsigned char *bytes, int size)
{
	// File header: 14 bytes ending with the pixel offset. The info header
	// that follows starts with its own length; colour masks and palette lie
	// between it and the pixels.
	if (size < 14 + 12)
		return false;
	const int64_t pixelOffset = readLE32(bytes + 10);
	const int64_t infoSize = readLE32(bytes + 14);
	if (infoSize < 12 || 14 + infoSize > size || pixelOffset < 14 + infoSize || pixelOffset > size)
		return false;

	int64_t width, height;
	int bitCount;
	uint32_t compression = 0;
	if (infoSize == 12)
	{
		width = readLE16(bytes + 18);
		height = readLE16(bytes + 20);
		bitCount = (int) readLE16(bytes + 24);
	}
	else
	{
		if (infoSize < 20)
			return false;
		width = (int32_t) readLE32(bytes + 18);
		height = (int32_t) readLE32(bytes + 22);
		bitCount = (int) readLE16(bytes + 28);
		compression = readLE32(bytes + 30);
	}
	height = std::llabs(height);
	if (width < 1 || height < 1 || bitCount < 1 || bitCount > 32)
		return false;
	// Run-length encoded pixels (1 and 2) have no fixed size; SDL_image
	// checks those reads itself.
	if (compression == 1 || compression == 2)
		return true;
	// Rows are padded to whole 32-bit words.
	const int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
	return pixelOffset + rowBytes * height <= size;
}

bool PictureCheck::isSoundJPEG(const unsigned char *bytes, int size)
{
	// The end-of-image marker must follow the start of the first scan.
	int scan = -1;
	for (int i = 2; i + 1 < size; i++)
	{
		if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA)
		{
			scan = i;
			break;
		}
	}
	if (scan < 0)
		return false;
	for (int i = size - 2; i > scan; i--)
	{
		if (bytes[i] == 0xFF && bytes[i + 1] == 0xD9)
			return true;
	}
	return false;
}

bool PictureCheck::readSubBlocks(const unsigned char *bytes, int size, int &position, std::vector<unsigned char> *out)
{
	for (;;)
	{
		if (position >= size)
			return false;
		const int length = bytes[position++];
		if (length == 0)
			return true;
		if (length > size - position)
			return false;
		if (out != nullptr)
			out->insert(out->end(), bytes + position, bytes + position + length);
		position += length;
	}
}

bool PictureCheck::isSoundGIF(const unsigned char *bytes, int size)
{
	// SDL_image decodes the first image only: walk the blocks up to the end
	// of its data. Header and logical screen descriptor: 13 bytes, then the
	// global colour table when its flag is set.
	if (size < 13)
		return false;
	int position = 13;
	if (bytes[10] & 0x80)
		position += 3 << ((bytes[10] & 7) + 1);
	while (position < size)
	{
		const int block = bytes[position++];
		if (block == 0x21)
		{
			position++; // extension label
			if (!readSubBlocks(bytes, size, position, nullptr))
				return false;
		}
		else if (block == 0x2C)
		{
			if (size - position < 9)
				return false;
			const uint32_t width = readLE16(bytes + position + 4);
			const uint32_t height = readLE16(bytes + position + 6);
			const int flags = bytes[position + 8];
			position += 9;
			if (flags & 0x80)
				position += 3 << ((flags & 7) + 1);
			if (position >= size)
				return false;
			const int minimumCodeSize = bytes[position++];
			if (width < 1 || height < 1 || width > GIF_MAX_WIDTH || width * height > GIF_MAX_PIXELS)
				return false;
			if (minimumCodeSize < 1 || minimumCodeSize > 8)
				return false;
			std::vector<unsigned char> stream;
			return readSubBlocks(bytes, size, position, &stream) && isSoundLZW(stream, minimumCodeSize);
		}
		else if (block == 0x3B)
			return false; // the trailer, with no image before it
		// SDL_image skips any other byte here, and so does this walk.
	}
	return false;
}

bool PictureCheck::isSoundLZW(const std::vector<unsigned char> &stream, int minimumCodeSize)
{
	const int clearCode = 1 << minimumCodeSize;
	const int endCode = clearCode + 1;
	int codeSize = minimumCodeSize + 1;
	int nextCode = clearCode + 2;
	// Right after a clear code (and at the start) only a literal may come.
	bool afterClear = true;
	const size_t totalBits = stream.size() * 8;
	size_t bit = 0;
	while (bit + codeSize <= totalBits)
	{
		int code = 0;
		for (int i = 0; i < codeSize; i++, bit++)
			code |= ((stream[bit >> 3] >> (bit & 7)) & 1) << i;

		if (code == clearCode)
		{
			codeSize = minimumCodeSize + 1;
			nextCode = clearCode + 2;
			afterClear = true;
			continue;
		}
		if (code == endCode)
			return true;
		if (afterClear)
		{
			if (code > clearCode)
				return false;
			afterClear = false;
			continue;
		}
		// A code may name an existing entry or the one being made now.
		if (code > nextCode)
			return false;
		if (nextCode < LZW_TABLE_SIZE)
		{
			nextCode++;
			if (nextCode >= (1 << codeSize) && codeSize < 12)
				codeSize++;
		}
	}
	// The data may stop before the image is complete; the rest of the
	// image stays blank.
	return true;
}

bool PictureCheck::isSoundPCX(const unsigned char *bytes, int size)
{
	// SDL_image reads the window (minimum and maximum x and y at offset 4)
	// and the count of bytes per plane line (offset 66) as signed 16-bit
	// numbers and allocates from them unchecked: a maximum below its
	// minimum, or a negative count, becomes a request for nearly all of
	// memory. It then takes each row's pixels from a buffer of that many
	// bytes per plane, so a line must hold the width's bits (bits per pixel
	// at offset 3), as the format asks. A header cut short reads as zeros,
	// which SDL_image refuses by itself.
	if (size < 68)
		return true;
	const int64_t bitsPerPixel = bytes[3];
	const int64_t xMin = (int16_t) readLE16(bytes + 4);
	const int64_t yMin = (int16_t) readLE16(bytes + 6);
	const int64_t xMax = (int16_t) readLE16(bytes + 8);
	const int64_t yMax = (int16_t) readLE16(bytes + 10);
	const int64_t lineBytes = (int16_t) readLE16(bytes + 66);
	if (xMax < xMin || yMax < yMin || lineBytes < 0)
		return false;
	return lineBytes * 8 >= (xMax - xMin + 1) * bitsPerPixel;
}

bool PictureCheck::isSoundTGA(const unsigned char *bytes, int size)
{
	// The 18-byte header: id length, colour map type, image type, colour map
	// (first entry, length, entry bits), origin, width, height, pixel bits,
	// descriptor. The id and the colour map come before the pixels.
	if (size < 18)
		return false;
	const int idLength = bytes[0];
	const int colourMapType = bytes[1];
	const int imageType = bytes[2];
	const int64_t mapLength = readLE16(bytes + 5);
	const int mapEntryBits = bytes[7];
	const int64_t width = readLE16(bytes + 12);
	const int64_t height = readLE16(bytes + 14);
	const int pixelBits = bytes[16];

	const bool compressed = imageType == 9 || imageType == 10 || imageType == 11;
	if (!compressed && imageType != 1 && imageType != 2 && imageType != 3)
		return false;
	if (colourMapType > 1 || width < 1 || height < 1 || pixelBits < 1 || pixelBits > 32)
		return false;
	const int64_t mapBytes = colourMapType == 1 ? mapLength * ((mapEntryBits + 7) / 8) : 0;
	const int pixelBytes = (pixelBits + 7) / 8;
	int64_t position = 18 + idLength + mapBytes;
	const int64_t pixels = width * height;
	if (!compressed)
		return position + pixels * pixelBytes <= size;

	// Run-length packets: a header byte whose low 7 bits give the count
	// minus one; a run holds one pixel, a raw packet count pixels.
	int64_t decoded = 0;
	while (decoded < pixels)
	{
		if (position >= size)
			return false;
		const int header = bytes[position++];
		const int count = (header & 0x7F) + 1;
		position += (header & 0x80) ? pixelBytes : (int64_t) count * pixelBytes;
		if (position > size)
			return false;
		decoded += count;
	}
	return true;
}

} // image
} // kivo
