/*
 * Holds a pointer to encoded bytes with their format and size, and maps format names to constants
 * and back through one static table.
 */
#include "modules/image/EncodedImageData.h"

namespace kivo
{
namespace image
{

// A null releaseFunction makes the destructor leave data alone, so the caller must keep it valid
// and free it.
EncodedImageData::EncodedImageData(void *data, Format format, int size)
	: EncodedImageData(data, format, size, nullptr)
{
}

EncodedImageData::EncodedImageData(void *data, Format format, int size, ReleaseFunction releaseFunction)
	: data(data)
	, format(format)
	, size(size)
	, releaseFunction(releaseFunction)
{
}

EncodedImageData::~EncodedImageData()
{
	if (releaseFunction != nullptr)
		releaseFunction(data);
}

void *EncodedImageData::getData() const
{
	return data;
}

int EncodedImageData::getSize() const
{
	return size;
}

EncodedImageData::Format EncodedImageData::getFormat() const
{
	return format;
}

const EncodedImageData::FormatMap::Entry EncodedImageData::formatEntries[] = {
	{"tga", EncodedImageData::FORMAT_TGA},
	{"bmp", EncodedImageData::FORMAT_BMP},
	{"png", EncodedImageData::FORMAT_PNG},
};

// Must follow formatEntries: the class declares that array without a length, so sizeof works only
// after its definition. It passes bytes, not a count of entries.
const EncodedImageData::FormatMap EncodedImageData::formats(
	EncodedImageData::formatEntries, sizeof(EncodedImageData::formatEntries));

bool EncodedImageData::getConstant(const char *in, Format &out)
{
	return formats.find(in, out);
}

bool EncodedImageData::getConstant(Format in, const char *&out)
{
	return formats.find(in, out);
}

} // image
} // kivo
