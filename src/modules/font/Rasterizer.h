#ifndef KIVO_FONT_RASTERIZER_H
#define KIVO_FONT_RASTERIZER_H

#include "common/Object.h"
#include "modules/font/GlyphData.h"

namespace kivo
{
namespace font
{

// A font source that renders single characters into glyph data.
class Rasterizer : public Object
{
public:
	virtual ~Rasterizer() {}

	virtual int getHeight() const;
	virtual int getAdvance() const;
	virtual int getAscent() const;
	virtual int getDescent() const;

	// The distance between the tops of two lines of text.
	virtual int getLineHeight() const = 0;
	// The bitmap and metrics of one character code, as a new object holding
	// one reference for the caller.
	virtual GlyphData *getGlyphData(unsigned short glyph) const = 0;
	virtual int getNumGlyphs() const = 0;

protected:
	int advance = 0;
	int ascent = 0;
	int descent = 0;
	int height = 0;
};

} // font
} // kivo

#endif // KIVO_FONT_RASTERIZER_H
