#include "modules/font/freetype/TrueTypeRasterizer.h"

#include "common/Exception.h"
#include "common/StrongRef.h"
#include "modules/font/freetype/Font.h"

#include FT_GLYPH_H

namespace kivo
{
namespace font
{
namespace freetype
{

// Every character code of the single-byte text this engine draws.
static const int GLYPH_COUNT = 256;

// A font renders all its glyphs when it is made, which takes about a byte
// per square pixel of its size for each of them: some 900 MB at 1000
// pixels. Larger sizes would ask for more memory than the system can give,
// and the process would be killed rather than get an error.
static const int MAX_SIZE = 1024;

TrueTypeRasterizer::TrueTypeRasterizer(Font *module, Data *data, int size)
	: module(module)
	, face(nullptr)
	, data(data)
{
	// A negative size would reach FreeType as a huge unsigned one.
	if (size < 1)
		throw Exception("Invalid font size %d: the size must be at least 1 pixel.", size);
	if (size > MAX_SIZE)
		throw Exception("Invalid font size %d: the size must be at most %d pixels.", size, MAX_SIZE);

	if (module->openFace(data->getData(), data->getSize(), &face) != 0)
		throw Exception(
			"TrueTypeFont Loading error: FT_New_Face failed (there is probably a problem with your font file)\n");

	// Bitmap-only faces have a fixed set of sizes.
	if (FT_Set_Pixel_Sizes(face, size, size) != 0)
	{
		module->closeFace(face);
		throw Exception("TrueTypeFont Loading error: FT_Set_Pixel_Sizes failed (the font has no size %d)\n", size);
	}

	const FT_Size_Metrics &metrics = face->size->metrics;
	advance = (int) (metrics.max_advance >> 6);
	ascent = (int) (metrics.ascender >> 6);
	descent = (int) (metrics.descender >> 6);
	height = (int) (metrics.height >> 6);

	module->retain();
	data->retain();
}

TrueTypeRasterizer::~TrueTypeRasterizer()
{
	module->closeFace(face);
	data->release();
	module->release();
}

int TrueTypeRasterizer::getLineHeight() const
{
	return (int) (height * 1.25);
}

int TrueTypeRasterizer::getNumGlyphs() const
{
	return GLYPH_COUNT;
}

// The coverage (0 to 255) of one bitmap pixel. Outlines render to 8-bit
// grey, but faces with embedded bitmaps hand those over as they are stored,
// with 1, 2, 4 or 8 bits per pixel.
static unsigned char coverage(const FT_Bitmap &bitmap, const unsigned char *row, unsigned int column)
{
	switch (bitmap.pixel_mode)
	{
	case FT_PIXEL_MODE_MONO:
		return (row[column >> 3] & (0x80 >> (column & 7))) ? 255 : 0;
	case FT_PIXEL_MODE_GRAY2:
		return (unsigned char) (((row[column >> 2] >> (6 - 2 * (column & 3))) & 3) * 85);
	case FT_PIXEL_MODE_GRAY4:
		return (unsigned char) (((row[column >> 1] >> (4 - 4 * (column & 1))) & 15) * 17);
	default:
		return row[column];
	}
}

// Frees a FreeType glyph when the scope ends, however it ends.
struct GlyphHolder
{
	FT_Glyph glyph = nullptr;

	~GlyphHolder()
	{
		if (glyph != nullptr)
			FT_Done_Glyph(glyph);
	}
};

GlyphData *TrueTypeRasterizer::getGlyphData(unsigned short glyph) const
{
	// A code without a glyph gets index 0, the missing-glyph shape.
	FT_UInt index = FT_Get_Char_Index(face, glyph);
	if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
		throw Exception("TrueTypeFont Loading vm->error: FT_Load_Glyph failed\n");

	GlyphHolder holder;
	if (FT_Get_Glyph(face->glyph, &holder.glyph) != 0)
		throw Exception("TrueTypeFont Loading vm->error: FT_Get_Glyph failed\n");
	if (FT_Glyph_To_Bitmap(&holder.glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0)
		throw Exception("TrueTypeFont Loading vm->error: FT_Glyph_To_Bitmap failed\n");

	const FT_Bitmap &bitmap = ((FT_BitmapGlyph) holder.glyph)->bitmap;
	switch (bitmap.pixel_mode)
	{
	case FT_PIXEL_MODE_MONO:
	case FT_PIXEL_MODE_GRAY:
	case FT_PIXEL_MODE_GRAY2:
	case FT_PIXEL_MODE_GRAY4:
		break;
	default:
		throw Exception(
			"TrueTypeFont Loading vm->error: glyph %d has a bitmap of unknown kind %d\n", glyph, bitmap.pixel_mode);
	}

	const FT_Glyph_Metrics &slot = face->glyph->metrics;
	GlyphMetrics metrics;
	metrics.height = (int) bitmap.rows;
	metrics.width = (int) bitmap.width;
	metrics.advance = (int) (slot.horiAdvance >> 6);
	metrics.bearingX = (int) (slot.horiBearingX >> 6);
	metrics.bearingY = (int) (slot.horiBearingY >> 6);

	StrongRef<GlyphData> data(new GlyphData(glyph, metrics, GlyphData::FORMAT_LUMINANCE_ALPHA));

	// White everywhere, the coverage as alpha. A negative pitch means the
	// rows are stored bottom up, with the buffer at the last one.
	unsigned char *pixels = (unsigned char *) data->getData();
	const unsigned char *top = bitmap.buffer;
	if (bitmap.pitch < 0 && bitmap.rows > 0)
		top -= (ptrdiff_t) bitmap.pitch * (bitmap.rows - 1);
	for (unsigned int y = 0; pixels != nullptr && y < bitmap.rows; y++)
	{
		const unsigned char *row = top + (ptrdiff_t) bitmap.pitch * y;
		for (unsigned int x = 0; x < bitmap.width; x++)
		{
			*pixels++ = 255;
			*pixels++ = coverage(bitmap, row, x);
		}
	}

	data->pad();
	return data.take();
}

} // freetype
} // font
} // kivo
