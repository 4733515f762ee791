/*
 * Turns files, raw bytes, sizes and pixel blocks into SDL-backed image data; the file overload
 * reads the whole file and passes its bytes to the Data overload.
 */
#include "modules/image/sdl/Image.h"

#include "common/Exception.h"
#include "modules/image/sdl/ImageData.h"

namespace kivo
{
namespace image
{
namespace sdl
{

const char *Image::getName() const
{
	return "kivo.image.sdl";
}

image::ImageData *Image::newImageData(filesystem::File *file)
{
	Data *contents = file->read(-1);
	if (contents == nullptr)
		throw Exception("Could not read file %s.", file->getFilename().c_str());
	try
	{
		// Decoding throws on bad pictures, so contents is released on both paths, here and in the
		// catch block.
		image::ImageData *decoded = newImageData(contents);
		contents->release();
		return decoded;
	}
	catch (...)
	{
		contents->release();
		throw;
	}
}

image::ImageData *Image::newImageData(Data *data)
{
	return new ImageData(data);
}

image::ImageData *Image::newImageData(int width, int height)
{
	return new ImageData(width, height);
}

image::ImageData *Image::newImageData(int width, int height, void *pixels)
{
	return new ImageData(width, height, pixels);
}

} // sdl
} // image
} // kivo
