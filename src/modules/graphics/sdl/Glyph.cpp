#include "modules/graphics/sdl/Glyph.h"

#include "modules/graphics/sdl/Placement.h"
#include "modules/graphics/sdl/Target.h"
#include "modules/graphics/sdl/TransformCache.h"

#include <cstdint>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// The glyph layout: red in the lowest byte of a pixel word, alpha in the
// highest.
static const Uint32 RED_MASK = 0x000000FF;
static const Uint32 GREEN_MASK = 0x0000FF00;
static const Uint32 BLUE_MASK = 0x00FF0000;
static const Uint32 ALPHA_MASK = 0xFF000000;

// Glyphs are only ever turned or scaled by code that asks for it
// explicitly; their copies are kept apart from the images' and stay few.
static const size_t TRANSFORM_BUDGET = 1024 * 1024;

static TransformCache &transforms()
{
	static TransformCache cache(TRANSFORM_BUDGET);
	return cache;
}

Glyph::Glyph(font::GlyphData *data)
	: data(data)
	, width((float) data->getWidth())
	, height((float) data->getHeight())
	, surface(nullptr)
{
	data->retain();
}

Glyph::~Glyph()
{
	unloadVolatile();
	data->release();
}

void Glyph::draw(float x, float y, float angle, float sx, float sy, float ox, float oy) const
{
	Placement::transformed(Target::getTransform(), x, y, angle, sx, sy, ox, oy)
		.draw(surface, transforms(), Target::getSurface(), &prepared);
}

bool Glyph::loadVolatile()
{
	if (surface != nullptr)
		return true;

	width = (float) data->getWidth();
	height = (float) data->getHeight();
	int w = (int) width;
	int h = (int) height;
	surface = SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, RED_MASK, GREEN_MASK, BLUE_MASK, ALPHA_MASK);
	if (surface == nullptr)
		return false;

	const uint8_t *source = static_cast<const uint8_t *>(data->getData());
	if (source != nullptr)
		fill(source);
	prepared = Blitter::Prepared(surface);
	return true;
}

void Glyph::fill(const uint8_t *source)
{
	int w = surface->w;
	int h = surface->h;

	SDL_LockSurface(surface);
	bool luminanceAlpha = data->getFormat() == font::GlyphData::FORMAT_LUMINANCE_ALPHA;
	for (int row = 0; row < h; row++)
	{
		Uint32 *pixels = reinterpret_cast<Uint32 *>(static_cast<uint8_t *>(surface->pixels) + row * surface->pitch);
		for (int column = 0; column < w; column++)
		{
			if (luminanceAlpha)
			{
				// Opaque white with the coverage as alpha; the luminance byte
				// is always 255 and not needed.
				pixels[column] = ((Uint32) source[1] << 24) | 0x00FFFFFF;
				source += 2;
			}
			else
			{
				pixels[column] = (Uint32) source[0] | ((Uint32) source[1] << 8) | ((Uint32) source[2] << 16)
					| ((Uint32) source[3] << 24);
				source += 4;
			}
		}
	}
	SDL_UnlockSurface(surface);
}

void Glyph::unloadVolatile()
{
	if (surface == nullptr)
		return;
	// Copies are found by their source's address, which a new surface may
	// get once this one is freed.
	transforms().drop(surface);
	SDL_FreeSurface(surface);
	surface = nullptr;
	prepared = Blitter::Prepared();
}

bool Glyph::load()
{
	return loadVolatile();
}

void Glyph::unload()
{
	unloadVolatile();
}

float Glyph::getWidth() const
{
	return width;
}

float Glyph::getHeight() const
{
	return height;
}

} // sdl
} // graphics
} // kivo
