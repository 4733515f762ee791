#ifndef KIVO_FONT_IMAGE_RASTERIZER_H
#define KIVO_FONT_IMAGE_RASTERIZER_H

#include "modules/font/Rasterizer.h"
#include "modules/image/ImageData.h"

namespace kivo
{
namespace font
{

// True when all four components are equal.
bool equal(const image::pixel &a, const image::pixel &b);

// An image font: the first row of the picture holds hand-drawn glyphs one
// after the other, separated by runs of the separator colour, the colour of
// the top left pixel. Glyphs keep the picture's own colours.
class ImageRasterizer : public Rasterizer
{
public:
	static const int MAX_CODES = 256;

	// glyphs lists the character codes in the order their glyphs appear; it
	// is read only here. Building the rasterizer makes every separator pixel
	// of the image data fully transparent black.
	ImageRasterizer(image::ImageData *imageData, const unsigned short *glyphs, int count);
	virtual ~ImageRasterizer();

	// The image height.
	int getLineHeight() const;
	// Codes without a glyph in the image get glyph data of width 0.
	GlyphData *getGlyphData(unsigned short glyph) const;
	int getNumGlyphs() const;

private:
	void load(const unsigned short *glyphs);

	image::ImageData *imageData;
	int count;
	// Indexed by character code: the first column of the glyph in the image,
	// its width in columns, and the width of the separator run after it.
	int positions[MAX_CODES];
	int widths[MAX_CODES];
	int spacings[MAX_CODES];
};

} // font
} // kivo

#endif // KIVO_FONT_IMAGE_RASTERIZER_H
