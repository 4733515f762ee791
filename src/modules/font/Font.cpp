/*
 * Builds image rasterizers, glyph data and font data; the string overload widens its bytes to
 * character codes and passes them to the array overload.
 */
#include "modules/font/Font.h"

#include "modules/font/ImageRasterizer.h"

#include <vector>

namespace kivo
{
namespace font
{

Rasterizer *Font::newRasterizer(image::ImageData *data, const std::string &glyphs)
{
	std::vector<unsigned short> codes;
	codes.reserve(glyphs.size());
	// Reading through unsigned char keeps byte 0xE9 at 233; a signed char would widen to 65513.
	for (unsigned char code : glyphs)
		codes.push_back(code);
	return newRasterizer(data, codes.data(), (int) codes.size());
}

Rasterizer *Font::newRasterizer(image::ImageData *data, const unsigned short *glyphs, int count)
{
	return new ImageRasterizer(data, glyphs, count);
}

GlyphData *Font::newGlyphData(Rasterizer *r, unsigned short glyph)
{
	return r->getGlyphData(glyph);
}

FontData *Font::newFontData(Rasterizer *r)
{
	return new FontData(r);
}

} // font
} // kivo
