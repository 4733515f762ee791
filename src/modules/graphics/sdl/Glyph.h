#ifndef KIVO_GRAPHICS_SDL_GLYPH_H
#define KIVO_GRAPHICS_SDL_GLYPH_H

#include "modules/font/GlyphData.h"
#include "modules/graphics/Drawable.h"
#include "modules/graphics/Volatile.h"
#include "modules/graphics/sdl/Blitter.h"

#include <SDL.h>

#include <cstdint>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// One character of a font as a ready-made SDL surface. The surface is 32 bits
// per pixel with red in the lowest byte and alpha in the highest, blended by
// its per-pixel alpha: TrueType glyphs are white with the coverage as alpha,
// image-font glyphs keep the picture's own colours.
//
// Glyphs draw onto the screen as it is at the time of drawing, so a change
// of screen mode (which may free the old screen surface) never leaves them
// pointing at a dead one.
class Glyph : public Drawable, public Volatile
{
public:
	// Retains data and takes its (padded) size; starts without a surface.
	explicit Glyph(font::GlyphData *data);
	virtual ~Glyph();

	// Placed the way images are (see Placement): fonts draw with angle 0,
	// scale 1 and origin 0, one plain blit with the top left corner at
	// (x, y) truncated toward zero. Nothing is drawn without a screen or a
	// surface.
	void draw(float x, float y, float angle, float sx, float sy, float ox, float oy) const;

	// Makes the surface from the glyph data, and its prepared form; false
	// when SDL cannot make the surface.
	bool loadVolatile();
	void unloadVolatile();
	bool load();
	void unload();

	float getWidth() const;
	float getHeight() const;

private:
	// Copies the glyph data's pixels, source, into the new surface.
	void fill(const uint8_t *source);

	font::GlyphData *data;
	float width;
	float height;
	SDL_Surface *surface;
	// Blitter::Prepared(surface), made with the surface: what plain draws
	// blend from. It leaves out the clear margins that pad a glyph.
	Blitter::Prepared prepared;
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_GLYPH_H
