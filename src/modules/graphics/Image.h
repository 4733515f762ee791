#ifndef KIVO_GRAPHICS_IMAGE_H
#define KIVO_GRAPHICS_IMAGE_H

#include "common/StringMap.h"
#include "modules/graphics/Drawable.h"
#include "modules/graphics/Volatile.h"

namespace kivo
{
namespace graphics
{

// A picture that can be drawn. Owns the names of the filter and wrap modes;
// the software screen neither filters nor wraps, so nothing reads them.
class Image : public Drawable, public Volatile
{
public:
	enum FilterMode
	{
		FILTER_INVALID = 0,
		FILTER_LINEAR,
		FILTER_NEAREST,
		FILTER_MAX_ENUM
	};

	enum WrapMode
	{
		WRAP_INVALID = 0,
		WRAP_CLAMP,
		WRAP_REPEAT,
		WRAP_MAX_ENUM
	};

	struct Filter
	{
		FilterMode min = FILTER_LINEAR;
		FilterMode mag = FILTER_LINEAR;
	};

	struct Wrap
	{
		WrapMode s = WRAP_CLAMP;
		WrapMode t = WRAP_CLAMP;
	};

	virtual ~Image() {}

	static bool getConstant(const char *in, FilterMode &out);
	static bool getConstant(FilterMode in, const char *&out);
	static bool getConstant(const char *in, WrapMode &out);
	static bool getConstant(WrapMode in, const char *&out);

private:
	typedef StringMap<FilterMode, FILTER_MAX_ENUM> FilterModeMap;
	static const FilterModeMap::Entry filterModeEntries[];
	static const FilterModeMap filterModes;

	typedef StringMap<WrapMode, WRAP_MAX_ENUM> WrapModeMap;
	static const WrapModeMap::Entry wrapModeEntries[];
	static const WrapModeMap wrapModes;
};

} // graphics
} // kivo

#endif // KIVO_GRAPHICS_IMAGE_H
