#ifndef KIVO_FONT_FONT_H
#define KIVO_FONT_FONT_H

#include "common/Data.h"
#include "common/Module.h"
#include "modules/font/FontData.h"
#include "modules/font/GlyphData.h"
#include "modules/font/Rasterizer.h"

#include <string>

namespace kivo
{
namespace image
{
class ImageData;
} // image

namespace font
{

// The font module: makes rasterizers from font files and image fonts, and
// glyph data from rasterizers. Every factory returns a new object holding
// one reference for the caller.
class Font : public Module
{
public:
	virtual ~Font() {}

	// A rasterizer for the font file in data, at size pixels.
	virtual Rasterizer *newRasterizer(Data *data, int size) = 0;
	// An image font; each byte of glyphs is one character code, in the order
	// the glyphs appear in the image.
	virtual Rasterizer *newRasterizer(image::ImageData *data, const std::string &glyphs);
	virtual Rasterizer *newRasterizer(image::ImageData *data, const unsigned short *glyphs, int count);
	virtual GlyphData *newGlyphData(Rasterizer *r, unsigned short glyph);
	virtual FontData *newFontData(Rasterizer *r);
};

} // font
} // kivo

#endif // KIVO_FONT_FONT_H
