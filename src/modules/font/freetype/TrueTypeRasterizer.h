#ifndef KIVO_FONT_FREETYPE_TRUE_TYPE_RASTERIZER_H
#define KIVO_FONT_FREETYPE_TRUE_TYPE_RASTERIZER_H

#include "common/Data.h"
#include "modules/font/Rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace kivo
{
namespace font
{
namespace freetype
{

class Font;

// A font file FreeType reads (TrueType and the other formats it knows),
// rendered at one pixel size. Glyphs are white, with the coverage as alpha.
class TrueTypeRasterizer : public Rasterizer
{
public:
	// Keeps the font module and the file's bytes alive as long as the face:
	// FreeType reads the face from those bytes, and the module owns the
	// library the face belongs to. Throws for a file FreeType cannot read or
	// a size that is not a positive number of pixels or is above 1024.
	TrueTypeRasterizer(Font *module, Data *data, int size);
	virtual ~TrueTypeRasterizer();

	int getLineHeight() const;
	GlyphData *getGlyphData(unsigned short glyph) const;
	int getNumGlyphs() const;

private:
	Font *module;
	FT_Face face;
	Data *data;
};

} // freetype
} // font
} // kivo

#endif // KIVO_FONT_FREETYPE_TRUE_TYPE_RASTERIZER_H
