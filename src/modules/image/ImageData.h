#ifndef KIVO_IMAGE_IMAGE_DATA_H
#define KIVO_IMAGE_IMAGE_DATA_H

#include "common/Data.h"
#include "modules/image/EncodedImageData.h"
#include "modules/image/pixel.h"

namespace kivo
{
namespace image
{

// A block of width x height pixel words (see packPixel), rows top to bottom
// with no gap between them. Its size never changes.
class ImageData : public Data
{
public:
	virtual ~ImageData() {}

	virtual void *getData() const = 0;
	virtual int getSize() const = 0;
	virtual int getWidth() const = 0;
	virtual int getHeight() const = 0;
	// Both throw Exception for a position outside the image.
	virtual void setPixel(int x, int y, pixel p) = 0;
	virtual pixel getPixel(int x, int y) const = 0;
	// A new picture file of the pixels in the given format.
	virtual EncodedImageData *encode(EncodedImageData::Format format) = 0;

	bool inside(int x, int y) const;

	// Copies the sw x sh rectangle at (sx, sy) of src to (dx, dy), pixel by
	// pixel, rows outer and columns inner, skipping every pixel that falls
	// outside either image. src may be this image data.
	void paste(ImageData *src, int dx, int dy, int sx, int sy, int sw, int sh);
};

} // image
} // kivo

#endif // KIVO_IMAGE_IMAGE_DATA_H
