#ifndef KIVO_FONT_GLYPH_DATA_H
#define KIVO_FONT_GLYPH_DATA_H

#include "common/Data.h"

#include <vector>

namespace kivo
{
namespace font
{

// The sizes of a glyph and where it sits relative to the pen, in pixels.
struct GlyphMetrics
{
	int height;
	int width;
	int advance;
	int bearingX;
	int bearingY;
};

// The bitmap of one character with its metrics. Rows run top to bottom with
// no gap between them. Once padded, the bitmap fills the top left corner of a
// power-of-two block whose other pixels are zero (fully transparent).
class GlyphData : public Data
{
public:
	enum Format
	{
		// Two bytes per pixel: luminance, then alpha.
		FORMAT_LUMINANCE_ALPHA = 0,
		// Four bytes per pixel: red, green, blue, alpha.
		FORMAT_RGBA = 1,
	};

	// Allocates zeroed pixels when both sizes are positive; otherwise the
	// glyph has no pixels. Throws when the padded block would be too large.
	GlyphData(unsigned short glyph, const GlyphMetrics &metrics, Format format);
	virtual ~GlyphData() {}

	// The first pixel byte, or null for a glyph without pixels.
	void *getData() const;
	int getSize() const;
	// The padded sizes once padded, else the glyph's own.
	virtual int getHeight() const;
	virtual int getWidth() const;

	// Moves the pixels into their power-of-two block; nothing happens for a
	// glyph without pixels.
	void pad();

	unsigned short getGlyph() const;
	int getPaddedWidth() const;
	int getPaddedHeight() const;
	int getAdvance() const;
	int getBearingX() const;
	int getBearingY() const;
	int getMinX() const;
	int getMaxX() const;
	int getMinY() const;
	int getMaxY() const;
	Format getFormat() const;
	bool isPadded() const;

	static int getBytesPerPixel(Format format);

	// The smallest power of two that is at least n, and never below 2
	// (nor above 2^30, the largest that fits an int).
	static int next_p2(int n);

private:
	unsigned short glyph;
	int height;
	int width;
	int advance;
	int bearingX;
	int bearingY;
	std::vector<unsigned char> data;
	Format format;
	bool padded;
};

} // font
} // kivo

#endif // KIVO_FONT_GLYPH_DATA_H
