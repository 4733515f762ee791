/*
 * Translates the filter and wrap modes of images to and from their names, passing on what the
 * map's find returns.
 */
#include "modules/graphics/Image.h"

namespace kivo
{
namespace graphics
{

// FILTER_INVALID has no row, so the zero value has no name.
const Image::FilterModeMap::Entry Image::filterModeEntries[] = {
	{"linear", Image::FILTER_LINEAR},
	{"nearest", Image::FILTER_NEAREST},
};

// Takes the size in bytes, and must follow the table it is built from.
const Image::FilterModeMap Image::filterModes(Image::filterModeEntries, sizeof(Image::filterModeEntries));

const Image::WrapModeMap::Entry Image::wrapModeEntries[] = {
	{"clamp", Image::WRAP_CLAMP},
	{"repeat", Image::WRAP_REPEAT},
};

const Image::WrapModeMap Image::wrapModes(Image::wrapModeEntries, sizeof(Image::wrapModeEntries));

bool Image::getConstant(const char *in, FilterMode &out)
{
	return filterModes.find(in, out);
}

bool Image::getConstant(FilterMode in, const char *&out)
{
	return filterModes.find(in, out);
}

bool Image::getConstant(const char *in, WrapMode &out)
{
	return wrapModes.find(in, out);
}

bool Image::getConstant(WrapMode in, const char *&out)
{
	return wrapModes.find(in, out);
}

} // graphics
} // kivo
