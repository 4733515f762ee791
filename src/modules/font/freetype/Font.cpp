#include "modules/font/freetype/Font.h"

#include "common/Exception.h"
#include "modules/font/freetype/TrueTypeRasterizer.h"

namespace kivo
{
namespace font
{
namespace freetype
{

Font::Font()
{
	if (FT_Init_FreeType(&library) != 0)
		throw Exception("TrueTypeFont Loading error: FT_Init_FreeType failed\n");
}

Font::~Font()
{
	FT_Done_FreeType(library);
}

const char *Font::getName() const
{
	return "kivo.font.freetype";
}

Rasterizer *Font::newRasterizer(Data *data, int size)
{
	return new TrueTypeRasterizer(this, data, size);
}

FT_Library Font::getLibrary() const
{
	return library;
}

} // freetype
} // font
} // kivo
