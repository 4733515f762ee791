/*
 * Recovers transparency for grey, RGB and palette PNG files by reading the tRNS chunk directly and
 * combining it with the decoded pixels. The calls must come in order: read has to return true
 * before fits and repair, because it fills the colour type and the key or palette alphas they rely
 * on, and fits must accept the surface before repair interprets its pixels.
 */
#include "modules/image/sdl/PngTransparency.h"

#include "modules/image/pixel.h"

#include <cstring>

namespace kivo
{
namespace image
{
namespace sdl
{

namespace
{

const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t readBE32(const unsigned char *p)
{
	return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The value of the pixel at p, bytesPerPixel bytes in the machine's order.
Uint32 readPixel(const Uint8 *p, int bytesPerPixel)
{
	switch (bytesPerPixel)
	{
	case 1:
		return p[0];
	case 2:
		return *(const Uint16 *) p;
	case 3:
		if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
			return Uint32(p[0]) | (Uint32(p[1]) << 8) | (Uint32(p[2]) << 16);
		return (Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | Uint32(p[2]);
	default:
		return *(const Uint32 *) p;
	}
}

} // anonymous namespace

bool PngTransparency::read(const unsigned char *bytes, int size)
{
	// The signature, then IHDR with its 13 bytes, always comes first.
	if (bytes == nullptr || size < 33 || memcmp(bytes, SIGNATURE, 8) != 0 || memcmp(bytes + 12, "IHDR", 4) != 0)
		return false;
	// IHDR's data starts at 16, after the signature, length and name; width and height take 8
	// bytes, which puts the depth at 24 and the colour type at 25.
	bitDepth = bytes[24];
	colourType = bytes[25];
	if (colourType != GREY && colourType != RGB && colourType != PALETTE)
		return false;

	// Each chunk is a 4-byte length, a 4-byte name, the body and a 4-byte checksum, hence 12 bytes
	// besides the body. A body of 6 bytes moves position on by 18.
	long long position = 8;
	while (position + 12 <= size)
	{
		const uint32_t length = readBE32(bytes + position);
		const unsigned char *kind = bytes + position + 4;
		const unsigned char *body = bytes + position + 8;
		if (length > (uint32_t) size || position + 12 + length > (long long) size)
			return false;
		// tRNS must precede the pixel data, so reaching IDAT ends the search.
		if (memcmp(kind, "IDAT", 4) == 0 || memcmp(kind, "IEND", 4) == 0)
			return false;
		if (memcmp(kind, "tRNS", 4) == 0)
		{
			switch (colourType)
			{
			case GREY:
				return length >= 2;
			case RGB:
				if (length < 6)
					return false;
				// Samples of fewer than 16 bits sit in the low byte.
				for (int i = 0; i < 3; i++)
					key[i] = bitDepth == 16 ? body[2 * i] : body[2 * i + 1];
				return true;
			default:
				// All 256 entries are filled, so any index byte can be looked up: with a 3-byte
				// chunk, entries 3 to 255 become opaque.
				for (int i = 0; i < 256; i++)
					paletteAlpha[i] = (uint32_t) i < length ? body[i] : 255;
				return true;
			}
		}
		position += 12 + (long long) length;
	}
	return false;
}

bool PngTransparency::fits(const SDL_Surface *decoded) const
{
	const int bytesPerPixel = decoded->format->BytesPerPixel;
	switch (colourType)
	{
	case GREY:
		return bytesPerPixel == 2;
	case RGB:
		return bytesPerPixel == 3 && (decoded->flags & SDL_SRCCOLORKEY) != 0;
	default:
		return bytesPerPixel == 1 && decoded->format->palette != nullptr && (decoded->flags & SDL_SRCCOLORKEY) != 0;
	}
}

void PngTransparency::repair(const SDL_Surface *decoded, uint32_t *words) const
{
	const SDL_PixelFormat *format = decoded->format;
	const int bytesPerPixel = format->BytesPerPixel;
	for (int y = 0; y < decoded->h; y++)
	{
		// Source rows are stepped by pitch because they may be padded, while the words written
		// have no gaps.
		const Uint8 *row = (const Uint8 *) decoded->pixels + y * decoded->pitch;
		for (int x = 0; x < decoded->w; x++)
		{
			const Uint32 value = readPixel(row + x * bytesPerPixel, bytesPerPixel);
			pixel p;
			SDL_GetRGB(value, (SDL_PixelFormat *) format, &p.r, &p.g, &p.b);
			switch (colourType)
			{
			case GREY:
				// Grey and alpha, in the channels SDL_image names red and green.
				p.a = p.g;
				// Alpha must be taken from green before this overwrites it: red 200 and green 64
				// become grey 200 with alpha 64.
				p.g = p.b = p.r;
				break;
			case RGB:
				p.a = p.r == key[0] && p.g == key[1] && p.b == key[2] ? 0 : 255;
				break;
			default:
				// In a palette surface the raw pixel value is the entry's index, so entries with
				// equal colours can still differ in alpha.
				p.a = paletteAlpha[value & 0xFF];
				break;
			}
			words[y * decoded->w + x] = packPixel(p);
		}
	}
}

} // sdl
} // image
} // kivo
