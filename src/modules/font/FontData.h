#ifndef KIVO_FONT_FONT_DATA_H
#define KIVO_FONT_FONT_DATA_H

#include "common/Data.h"
#include "modules/font/GlyphData.h"
#include "modules/font/Rasterizer.h"

namespace kivo
{
namespace font
{

// The glyph data of all 256 character codes of one rasterizer, made once.
class FontData : public Data
{
public:
	static const int GLYPH_COUNT = 256;

	// Rasterizes every code; an exception of the rasterizer propagates.
	explicit FontData(Rasterizer *rasterizer);
	virtual ~FontData();

	// The table of GlyphData pointers.
	void *getData() const;
	// The number of table entries (not bytes).
	int getSize() const;

	// The glyph data of a code, or null for a code of 256 or more.
	GlyphData *getGlyphData(unsigned short glyph) const;
	int getHeight() const;

private:
	void releaseGlyphs();

	Rasterizer *rasterizer;
	GlyphData *glyphs[GLYPH_COUNT];
};

} // font
} // kivo

#endif // KIVO_FONT_FONT_DATA_H
