#ifndef KIVO_IMAGE_SDL_IMAGE_DATA_H
#define KIVO_IMAGE_SDL_IMAGE_DATA_H

#include "modules/image/ImageData.h"

#include <SDL.h>

namespace kivo
{
namespace image
{
namespace sdl
{

// Image data kept in a 32-bit SDL surface whose masks match the pixel words
// (red 0xFF000000, green 0x00FF0000, blue 0x0000FF00, alpha 0x000000FF), with
// per-pixel alpha. The surface stays locked for the object's whole life, so
// its pixels are always addressable. Every constructor throws Exception when
// it cannot make the surface.
class ImageData : public image::ImageData
{
public:
	// A blank image data: every pixel (0, 0, 0, 0).
	ImageData(int width, int height);
	// A copy of width x height pixel words, rows top to bottom.
	ImageData(int width, int height, const void *pixels);
	// Decodes a picture file held in data.
	explicit ImageData(Data *data);
	// A copy of any SDL surface, converted to the storage format by SDL:
	// channels narrower than 8 bits are widened by SDL's own rule, which is
	// not bit replication, and a surface without alpha gives alpha 255. The
	// caller keeps the surface.
	explicit ImageData(SDL_Surface *source);
	virtual ~ImageData();

	void *getData() const;
	int getSize() const;
	int getWidth() const;
	int getHeight() const;
	void setPixel(int x, int y, pixel p);
	pixel getPixel(int x, int y) const;
	EncodedImageData *encode(EncodedImageData::Format format);

	// Whether width x height image data can exist: both at least 1 and small
	// enough for SDL and for a byte count in an int. checkSize throws
	// Exception when not.
	static void checkSize(int width, int height);
	static bool isPossibleSize(int width, int height);

private:
	void create(int width, int height);
	void load(Data *data);
	// Takes over a surface already in the storage format.
	void adopt(SDL_Surface *converted);
	// Converts to the storage format; the caller keeps source.
	static SDL_Surface *convert(SDL_Surface *source);
	void checkInside(int x, int y) const;

	int width;
	int height;
	int bpp;
	SDL_Surface *surface;
};

} // sdl
} // image
} // kivo

#endif // KIVO_IMAGE_SDL_IMAGE_DATA_H
