#ifndef KIVO_IMAGE_SDL_PNG_TRANSPARENCY_H
#define KIVO_IMAGE_SDL_PNG_TRANSPARENCY_H

#include <SDL.h>

#include <cstdint>

namespace kivo
{
namespace image
{
namespace sdl
{

// The transparency of a PNG file as its header and tRNS chunk give it, and
// the repair of what SDL_image decodes from such files. SDL_image hands
// over a grey picture with a tRNS chunk as two channels it calls red and
// green, and turns a single transparent palette entry or RGB colour into a
// colour key, which a conversion to RGBA makes transparent black.
class PngTransparency
{
public:
	// Reads the header and tRNS chunk of PNG bytes. False when the bytes
	// are not a PNG, or one whose decoded surface needs no repair.
	bool read(const unsigned char *bytes, int size);

	// Whether decoded (what SDL_image made of the same bytes) has the
	// layout this repair expects.
	bool fits(const SDL_Surface *decoded) const;

	// Writes decoded's pixels as pixel words (see packPixel) to words,
	// decoded->w by decoded->h of them with no gap between rows.
	void repair(const SDL_Surface *decoded, uint32_t *words) const;

private:
	enum ColourType
	{
		GREY = 0,
		RGB = 2,
		PALETTE = 3,
	};

	int colourType = 0;
	int bitDepth = 0;
	// Palette pictures: the alpha of each entry (255 past the chunk's end).
	unsigned char paletteAlpha[256];
	// RGB pictures: the one transparent colour, cut to 8 bits per sample
	// as SDL_image cuts the pixels.
	unsigned char key[3];
};

} // sdl
} // image
} // kivo

#endif // KIVO_IMAGE_SDL_PNG_TRANSPARENCY_H
