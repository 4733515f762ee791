/*
 * Keeps RGBA pixels in one 32-bit SDL surface, built blank, from pixel words, from a picture file
 * or from another surface. Each way of building ends in adopt, which records the size and locks
 * the surface, and the accessors then work on its pixels directly. A picture file goes through
 * PictureDecoder first; after that either PngTransparency writes the words into a new surface or
 * SDL converts the decoded one. Sizes are checked before the final surface is made, so later
 * products of width and height fit an int.
 */
#include "modules/image/sdl/ImageData.h"

#include "common/Exception.h"
#include "modules/filesystem/FileData.h"
#include "modules/image/Encoder.h"
#include "modules/image/sdl/PictureDecoder.h"
#include "modules/image/sdl/PngTransparency.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace kivo
{
namespace image
{
namespace sdl
{

namespace
{

const Uint32 RED_MASK = 0xFF000000;
const Uint32 GREEN_MASK = 0x00FF0000;
const Uint32 BLUE_MASK = 0x0000FF00;
const Uint32 ALPHA_MASK = 0x000000FF;

// SDL cannot make surfaces this wide or high.
const int MAX_SURFACE_WIDTH = 16383;
const int MAX_SURFACE_HEIGHT = 65535;

// How decoding errors name what was decoded: the file name when the bytes
// came from a file.
std::string describe(Data *data)
{
	filesystem::FileData *file = dynamic_cast<filesystem::FileData *>(data);
	if (file != nullptr && !file->getFilename().empty())
		return "image \"" + file->getFilename() + "\"";
	return "image data";
}

} // anonymous namespace

ImageData::ImageData(int width, int height)
	: width(0)
	, height(0)
	, bpp(4)
	, surface(nullptr)
{
	create(width, height);
}

ImageData::ImageData(int width, int height, const void *pixels)
	: width(0)
	, height(0)
	, bpp(4)
	, surface(nullptr)
{
	// Checked before create, so that no surface exists yet when this throws.
	if (pixels == nullptr)
		throw Exception("Image data needs a pixel block to copy.");
	create(width, height);
	// One copy is enough because rows of 4-byte pixels have no padding: the block must hold width
	// * height * 4 bytes.
	memcpy(surface->pixels, pixels, getSize());
}

ImageData::ImageData(Data *data)
	: width(0)
	, height(0)
	, bpp(4)
	, surface(nullptr)
{
	load(data);
}

ImageData::ImageData(SDL_Surface *source)
	: width(0)
	, height(0)
	, bpp(4)
	, surface(nullptr)
{
	checkSize(source->w, source->h);
	SDL_Surface *converted = convert(source);
	if (converted == nullptr)
		throw Exception("Could not convert the surface to image data: %s", SDL_GetError());
	adopt(converted);
}

ImageData::~ImageData()
{
	// Pairs with the lock taken in adopt. A constructor that throws never leads here, so surface
	// is set.
	SDL_UnlockSurface(surface);
	SDL_FreeSurface(surface);
}

bool ImageData::isPossibleSize(int width, int height)
{
	// The product is taken in long long because the two limits alone do not keep it within an int:
	// at width 16383, 32770 rows give 2147483640 bytes and fit, while 32771 rows do not.
	return width >= 1 && height >= 1 && width <= MAX_SURFACE_WIDTH && height <= MAX_SURFACE_HEIGHT
		&& (long long) width * height * 4 <= INT_MAX;
}

void ImageData::checkSize(int width, int height)
{
	if (width < 1 || height < 1)
		throw Exception("Invalid image data size %dx%d: width and height must be at least 1.", width, height);
	if (!isPossibleSize(width, height))
		throw Exception("Image data of %dx%d pixels is too large.", width, height);
}

void ImageData::create(int width, int height)
{
	checkSize(width, height);
	SDL_Surface *created = SDL_CreateRGBSurface(
		SDL_SWSURFACE | SDL_SRCALPHA, width, height, 32, RED_MASK, GREEN_MASK, BLUE_MASK, ALPHA_MASK);
	if (created == nullptr)
		throw Exception("Could not create image data of %dx%d pixels: %s", width, height, SDL_GetError());
	adopt(created);
}

void ImageData::load(Data *data)
{
	const std::string what = describe(data);
	std::string problem;
	SDL_Surface *decoded = PictureDecoder::decode(data->getData(), data->getSize(), problem);
	if (decoded == nullptr)
		throw Exception("Could not decode %s: %s", what.c_str(), problem.c_str());

	PngTransparency transparency;
	if (isPossibleSize(decoded->w, decoded->h)
		&& transparency.read((const unsigned char *) data->getData(), data->getSize()) && transparency.fits(decoded))
	{
		// The decoded surface belongs to this method, so it has to be freed before an exception
		// from create goes on.
		try
		{
			create(decoded->w, decoded->h);
		}
		catch (...)
		{
			SDL_FreeSurface(decoded);
			throw;
		}
		transparency.repair(decoded, (uint32_t *) surface->pixels);
		SDL_FreeSurface(decoded);
		return;
	}

	// The reason is copied into a local buffer while decoded still exists, since the message uses
	// its size. One call then frees decoded for success and failure alike.
	char reason[Exception::BUFFER_SIZE] = "";
	SDL_Surface *converted = nullptr;
	if (!isPossibleSize(decoded->w, decoded->h))
		snprintf(
			reason, sizeof(reason), "its size of %dx%d pixels is not possible for image data.", decoded->w, decoded->h);
	else if ((converted = convert(decoded)) == nullptr)
		snprintf(reason, sizeof(reason), "%s", SDL_GetError());
	SDL_FreeSurface(decoded);
	if (converted == nullptr)
		throw Exception("Could not decode %s: %s", what.c_str(), reason);
	adopt(converted);
}

SDL_Surface *ImageData::convert(SDL_Surface *source)
{
	SDL_PixelFormat format;
	// Zeroing leaves each channel's loss at 0, meaning that all 8 bits are kept, and the palette
	// null. The shifts below must agree with the masks: red 0xFF000000 goes with shift 24.
	memset(&format, 0, sizeof(format));
	format.BitsPerPixel = 32;
	format.BytesPerPixel = 4;
	format.Rmask = RED_MASK;
	format.Gmask = GREEN_MASK;
	format.Bmask = BLUE_MASK;
	format.Amask = ALPHA_MASK;
	format.Rshift = 24;
	format.Gshift = 16;
	format.Bshift = 8;
	format.Ashift = 0;
	format.alpha = 255;
	return SDL_ConvertSurface(source, &format, SDL_HWSURFACE | SDL_SRCALPHA);
}

// Meant to run once per object, as the last step of building it: a surface held before would be
// neither unlocked nor freed.
void ImageData::adopt(SDL_Surface *converted)
{
	surface = converted;
	width = converted->w;
	height = converted->h;
	SDL_LockSurface(surface);
}

void *ImageData::getData() const
{
	return surface->pixels;
}

int ImageData::getSize() const
{
	return width * height * bpp;
}

int ImageData::getWidth() const
{
	return width;
}

int ImageData::getHeight() const
{
	return height;
}

void ImageData::checkInside(int x, int y) const
{
	if (!inside(x, y))
		throw Exception("Pixel (%d, %d) is outside the image data, which is %dx%d pixels.", x, y, width, height);
}

void ImageData::setPixel(int x, int y, pixel p)
{
	// Throws before anything is written. The index then counts whole rows: in an image 10 pixels
	// wide, (3, 2) is word 2 * 10 + 3 = 23.
	checkInside(x, y);
	((Uint32 *) surface->pixels)[y * width + x] = packPixel(p);
}

pixel ImageData::getPixel(int x, int y) const
{
	checkInside(x, y);
	return unpackPixel(((const Uint32 *) surface->pixels)[y * width + x]);
}

EncodedImageData *ImageData::encode(EncodedImageData::Format format)
{
	return encodePixels((const uint32_t *) surface->pixels, width, height, format);
}

} // sdl
} // image
} // kivo
