#ifndef KIVO_IMAGE_ENCODED_IMAGE_DATA_H
#define KIVO_IMAGE_ENCODED_IMAGE_DATA_H

#include "common/Data.h"
#include "common/StringMap.h"

namespace kivo
{
namespace image
{

// The bytes of a picture file, tagged with its file format.
class EncodedImageData : public Data
{
public:
	enum Format
	{
		FORMAT_TGA = 1,
		FORMAT_BMP,
		FORMAT_PNG,
		FORMAT_MAX_ENUM
	};

	typedef void (*ReleaseFunction)(void *data);

	// Keeps data without owning it.
	EncodedImageData(void *data, Format format, int size);
	// Hands data to releaseFunction when destroyed.
	EncodedImageData(void *data, Format format, int size, ReleaseFunction releaseFunction);
	virtual ~EncodedImageData();

	void *getData() const;
	int getSize() const;
	Format getFormat() const;

	static bool getConstant(const char *in, Format &out);
	static bool getConstant(Format in, const char *&out);

private:
	void *data;
	Format format;
	int size;
	ReleaseFunction releaseFunction;

	typedef StringMap<Format, FORMAT_MAX_ENUM> FormatMap;
	static const FormatMap::Entry formatEntries[];
	static const FormatMap formats;
};

} // image
} // kivo

#endif // KIVO_IMAGE_ENCODED_IMAGE_DATA_H
