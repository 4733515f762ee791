#ifndef KIVO_GRAPHICS_SDL_PLACEMENT_H
#define KIVO_GRAPHICS_SDL_PLACEMENT_H

#include "modules/graphics/Transform.h"
#include "modules/graphics/sdl/Blitter.h"
#include "modules/graphics/sdl/TransformCache.h"

#include <SDL.h>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// How a surface is put on the screen: the origin point (ox, oy), in the
// surface's pixels, goes to screen position (x, y); the surface turns about
// that point by angle radians, clockwise on screen, and is scaled by sx and
// sy. A negative scale mirrors.
//
// With angle 0 and both scales exactly 1 the surface is blitted as it is at
// (x - ox, y - oy), truncated toward zero. Any other placement blits a copy
// made by SDL_gfx's rotozoomSurfaceXY, taken from a transform cache, placed
// so that the origin point lands within one pixel of (x, y).
//
// Positions become the 16-bit coordinates of an SDL rectangle: larger values
// wrap, and a position with no 32-bit integer (NaN, infinities) draws
// nothing.
class Placement
{
public:
	Placement(float x, float y, float angle, float sx, float sy, float ox, float oy);
	// The placement of a draw with the transform after it, composed as
	// Transform::place composes them.
	static Placement transformed(
		const Transform &transform, float x, float y, float angle, float sx, float sy, float ox, float oy)
	{
		transform.place(x, y, angle, sx, sy);
		return Placement(x, y, angle, sx, sy, ox, oy);
	}

	// Draws surface (all of it) onto screen. Nothing is drawn without a
	// screen or when SDL_gfx cannot make the transformed copy.
	//
	// framed, when given, is the same picture inside a one-pixel clear
	// border, and turned copies are made of it instead: SDL_gfx sizes a
	// turned copy from half the source's size rounded down and samples each
	// copy pixel at its corner, which cuts an edge row or column (at quarter
	// turns) or more (for sides of 1 to 3 pixels) off a borderless source.
	// Inside the border the copy's pixels are the same, so the border only
	// keeps the whole picture.
	//
	// prepared, when given, is Blitter::Prepared(surface), which the plain
	// blit blends from.
	void draw(SDL_Surface *surface, SDL_Surface *framed, TransformCache &transforms, SDL_Surface *screen,
		const Blitter::Prepared *prepared = nullptr) const;
	// The same without a framed picture: turned copies are made of surface.
	void draw(SDL_Surface *surface, TransformCache &transforms, SDL_Surface *screen,
		const Blitter::Prepared *prepared = nullptr) const;
	// Blits the part rectangle of surface onto screen untransformed, clipped
	// as SDL clips; for a plain placement only. prepared as for draw.
	void blitPart(
		SDL_Surface *surface, SDL_Rect part, SDL_Surface *screen, const Blitter::Prepared *prepared = nullptr) const;

	// Angle 0 and both scales exactly 1.
	bool isPlain() const;
	// Whether SDL_gfx turns the copy rather than only scaling it.
	bool isTurned() const;

	// The same placement of a surface mirrored within its width x height box
	// on the axes given: the origin is mirrored with it and the scale
	// negated, so the mirrored picture is drawn where the original would be.
	Placement mirrored(bool x, bool y, int width, int height) const;
	// The same placement of a part of the surface whose top left corner sits
	// at (dx, dy) of the whole.
	Placement shifted(int dx, int dy) const;

	// The angle SDL_gfx is given: degrees, counter-clockwise on screen.
	double getDegrees() const;
	// Whether SDL_gfx can make the copy of a width x height surface: finite
	// angle and scales, and a copy within SDL's surface limits.
	bool canTransform(int width, int height) const;

	// The screen corner of the untransformed surface.
	bool getPlainCorner(Sint16 &x, Sint16 &y) const;
	// The screen corner of the copy that SDL_gfx made of a width x height
	// surface for this placement; the copy knows its turn's cosine and sine.
	bool getCopyCorner(int width, int height, const TransformCache::Copy &copy, Sint16 &x, Sint16 &y) const;

private:
	// getCopyCorner with the cosine c and sine s of the turn.
	bool getCopyCorner(
		int width, int height, int copyWidth, int copyHeight, double c, double s, Sint16 &x, Sint16 &y) const;
	// getCopyCorner of an unscaled turn by a whole number of quarters.
	bool getQuarterTurnCorner(
		int width, int height, int copyWidth, int copyHeight, int quarters, Sint16 &cornerX, Sint16 &cornerY) const;

	float x, y;
	float angle;
	float sx, sy;
	float ox, oy;
	// getDegrees() and isTurned(), worked out once: every draw asks for them
	// several times.
	double degrees;
	bool turned;
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_PLACEMENT_H
