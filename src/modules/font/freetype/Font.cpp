/*
 * Owns a FreeType library and makes its start, its end and the opening and closing of its faces
 * take turns on one mutex, which all objects of this class share.
 */
#include "modules/font/freetype/Font.h"

#include "common/Exception.h"
#include "modules/font/freetype/TrueTypeRasterizer.h"

#include <mutex>

namespace kivo
{
namespace font
{
namespace freetype
{

// Held while a library or one of its faces is made or destroyed.
static std::mutex freetypeLock;

Font::Font()
{
	std::lock_guard<std::mutex> turn(freetypeLock);
	if (FT_Init_FreeType(&library) != 0)
		throw Exception("TrueTypeFont Loading error: FT_Init_FreeType failed\n");
}

Font::~Font()
{
	std::lock_guard<std::mutex> turn(freetypeLock);
	// Each rasterizer retains this module until its face is closed, so the library outlives those
	// faces.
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

FT_Error Font::openFace(const void *bytes, int size, FT_Face *face)
{
	std::lock_guard<std::mutex> turn(freetypeLock);
	// Face index 0 picks the first face when a font file holds several.
	return FT_New_Memory_Face(library, (const FT_Byte *) bytes, size, 0, face);
}

void Font::closeFace(FT_Face face)
{
	std::lock_guard<std::mutex> turn(freetypeLock);
	FT_Done_Face(face);
}

} // freetype
} // font
} // kivo
