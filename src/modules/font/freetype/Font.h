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
// rasterizer and not locked: rasterizers are made and used on the thread of
// the Lua state that holds them.
class Font : public kivo::font::Font
{
public:
	Font();
	virtual ~Font();

	const char *getName() const;

	using kivo::font::Font::newRasterizer;
	Rasterizer *newRasterizer(Data *data, int size);

	FT_Library getLibrary() const;

private:
	FT_Library library;
};

} // freetype
} // font
} // kivo

#endif // KIVO_FONT_FREETYPE_FONT_H
