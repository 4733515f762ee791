#ifndef KIVO_FONT_FREETYPE_FONT_H
#define KIVO_FONT_FREETYPE_FONT_H

#include "modules/font/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace kivo
{
namespace font
{
namespace freetype
{

// The font module over FreeType 2. The library handle is shared by every
// rasterizer, and rasterizers may be made and released on any thread:
// FreeType's library is not safe for faces opened or closed on two threads
// at once, so opening and closing faces (and the library's own start and
// end) take turns. A face is used only by the thread of its rasterizer.
class Font : public kivo::font::Font
{
public:
	Font();
	virtual ~Font();

	const char *getName() const;

	using kivo::font::Font::newRasterizer;
	Rasterizer *newRasterizer(Data *data, int size);

	// FT_New_Memory_Face and FT_Done_Face of this module's library, one
	// thread at a time. The bytes must outlive the face.
	FT_Error openFace(const void *bytes, int size, FT_Face *face);
	void closeFace(FT_Face face);

private:
	FT_Library library;
};

} // freetype
} // font
} // kivo

#endif // KIVO_FONT_FREETYPE_FONT_H
