#ifndef KIVO_IMAGE_IMAGE_H
#define KIVO_IMAGE_IMAGE_H

#include "common/Data.h"
#include "common/Module.h"
#include "modules/filesystem/File.h"
#include "modules/image/ImageData.h"

namespace kivo
{
namespace image
{

// The image module: makes image data, blank or decoded from picture files.
// Every factory returns a new object holding one reference and throws
// Exception when it cannot make one.
class Image : public Module
{
public:
	virtual ~Image() {}

	virtual const char *getName() const = 0;

	// Decodes the whole file.
	virtual ImageData *newImageData(filesystem::File *file) = 0;
	// Decodes the bytes of data; the format is recognised from the bytes.
	virtual ImageData *newImageData(Data *data) = 0;
	// All pixels (0, 0, 0, 0).
	virtual ImageData *newImageData(int width, int height) = 0;
	// A copy of width x height pixel words (see packPixel), rows top to
	// bottom.
	virtual ImageData *newImageData(int width, int height, void *pixels) = 0;
};

} // image
} // kivo

#endif // KIVO_IMAGE_IMAGE_H
