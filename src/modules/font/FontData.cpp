/*
 * Renders the 256 codes of a rasterizer up front into a table that owns one reference to each
 * glyph, so later lookups only index it.
 */
#include "modules/font/FontData.h"

namespace kivo
{
namespace font
{

FontData::FontData(Rasterizer *rasterizer)
	: rasterizer(rasterizer)
	, glyphs()
{
	try
	{
		for (int i = 0; i < GLYPH_COUNT; i++)
			glyphs[i] = rasterizer->getGlyphData((unsigned short) i);
	}
	catch (...)
	{
		// The destructor does not run when a constructor throws, so the glyphs made so far are
		// released here; the other entries are still null.
		releaseGlyphs();
		throw;
	}
	rasterizer->retain();
}

FontData::~FontData()
{
	releaseGlyphs();
	rasterizer->release();
}

void FontData::releaseGlyphs()
{
	for (GlyphData *glyph : glyphs)
	{
		if (glyph != nullptr)
			glyph->release();
	}
}

void *FontData::getData() const
{
	return const_cast<GlyphData **>(glyphs);
}

int FontData::getSize() const
{
	return GLYPH_COUNT;
}

GlyphData *FontData::getGlyphData(unsigned short glyph) const
{
	if (glyph >= GLYPH_COUNT)
		return nullptr;
	return glyphs[glyph];
}

int FontData::getHeight() const
{
	return rasterizer->getHeight();
}

} // font
} // kivo
