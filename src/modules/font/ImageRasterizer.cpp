#include "modules/font/ImageRasterizer.h"

#include "common/StrongRef.h"

namespace kivo
{
namespace font
{

bool equal(const image::pixel &a, const image::pixel &b)
{
	return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

ImageRasterizer::ImageRasterizer(image::ImageData *imageData, const unsigned short *glyphs, int count)
	: imageData(imageData)
	, count(count)
	, positions()
	, widths()
	, spacings()
{
	load(glyphs);
	imageData->retain();
}

ImageRasterizer::~ImageRasterizer()
{
	imageData->release();
}

void ImageRasterizer::load(const unsigned short *glyphs)
{
	int w = imageData->getWidth();
	int h = imageData->getHeight();
	height = h;
	if (w <= 0 || h <= 0)
		return;

	const image::pixel separator = imageData->getPixel(0, 0);
	auto isSeparator = [&](int x) { return equal(imageData->getPixel(x, 0), separator); };

	// Walk the first row: a run of separator pixels, then a glyph, and so
	// on. s is where the current run of separators starts.
	int s = 0;
	for (int k = 0; k < count && k < MAX_CODES; k++)
	{
		int e = s;
		while (e < w && isSeparator(e))
			e++;

		// The run just skipped is the spacing of the glyph before it.
		if (k > 0 && glyphs[k - 1] < MAX_CODES)
			spacings[glyphs[k - 1]] = s < e ? e - s : 0;

		s = e;
		while (s < w && !isSeparator(s))
			s++;

		if (e >= s)
			break;

		// Codes beyond a byte never occur in text; their glyphs are skipped.
		if (glyphs[k] < MAX_CODES)
		{
			positions[glyphs[k]] = e;
			widths[glyphs[k]] = s - e;
		}
	}

	const image::pixel transparent = {0, 0, 0, 0};
	for (int y = 0; y < h; y++)
	{
		for (int x = 0; x < w; x++)
		{
			if (equal(imageData->getPixel(x, y), separator))
				imageData->setPixel(x, y, transparent);
		}
	}
}

GlyphData *ImageRasterizer::getGlyphData(unsigned short glyph) const
{
	int width = glyph < MAX_CODES ? widths[glyph] : 0;
	int spacing = glyph < MAX_CODES ? spacings[glyph] : 0;

	GlyphMetrics metrics;
	metrics.height = imageData->getHeight();
	metrics.width = width;
	metrics.advance = width + spacing;
	metrics.bearingX = 0;
	metrics.bearingY = 0;

	StrongRef<GlyphData> data(new GlyphData(glyph, metrics, GlyphData::FORMAT_RGBA));
	if (width == 0)
		return data.take();

	unsigned char *bytes = (unsigned char *) data->getData();
	int left = positions[glyph];
	for (int y = 0; y < metrics.height; y++)
	{
		for (int x = 0; x < width; x++)
		{
			image::pixel p = imageData->getPixel(left + x, y);
			*bytes++ = p.r;
			*bytes++ = p.g;
			*bytes++ = p.b;
			*bytes++ = p.a;
		}
	}

	data->pad();
	return data.take();
}

int ImageRasterizer::getLineHeight() const
{
	return getHeight();
}

int ImageRasterizer::getNumGlyphs() const
{
	return count;
}

} // font
} // kivo
