#include "modules/graphics/sdl/Placement.h"

#include "modules/graphics/sdl/Blitter.h"

#include <algorithm>
#include <cmath>

namespace kivo
{
namespace graphics
{
namespace sdl
{

namespace
{

// Radians to SDL_gfx's degrees, which turn the other way on a y-down screen.
const float DEGREES_PER_RADIAN = -57.29578f;

// SDL_gfx's smallest angle and scale: a smaller angle only scales, a smaller
// scale counts as this one.
const double GFX_LIMIT = 0.001;

// Angles closer than this to a multiple of 90 degrees are that multiple.
const double QUARTER_TURN_SNAP = 0.001;

// SDL 1.2 keeps a surface's row length in 16 bits: 16383 pixels of 4 bytes
// is the widest surface it can make.
const double MAX_COPY_SIDE = 16383;

// A position as the 16-bit coordinate of an SDL rectangle: truncated toward
// zero, then cut to its low 16 bits. False for a position with no 32-bit
// integer, which is nowhere near the screen.
bool toCoordinate(double position, Sint16 &coordinate)
{
	if (!(position > -2147483649.0 && position < 2147483648.0))
		return false;
	coordinate = (Sint16) (Sint32) position;
	return true;
}

double gfxScale(float scale)
{
	double magnitude = std::fabs((double) scale);
	return magnitude < GFX_LIMIT ? GFX_LIMIT : magnitude;
}

// The angle SDL_gfx is given for angle radians.
double toGfxDegrees(float angle)
{
	// A quarter turn in radians does not always come out as a whole multiple
	// of 90 degrees in single precision, and SDL_gfx's fixed-point sampling
	// then falls on both sides of pixel edges, repeating the middle row and
	// column of the copy. At the exact multiple every pixel moves as a whole,
	// none lost or repeated.
	double degrees = (double) (angle * DEGREES_PER_RADIAN);
	double quarters = std::round(degrees / 90.0);
	if (std::fabs(degrees - quarters * 90.0) < QUARTER_TURN_SNAP)
		return quarters * 90.0;
	return degrees;
}

} // anonymous namespace

Placement::Placement(float x, float y, float angle, float sx, float sy, float ox, float oy)
	: x(x)
	, y(y)
	, angle(angle)
	, sx(sx)
	, sy(sy)
	, ox(ox)
	, oy(oy)
	, degrees(angle == 0 ? 0.0 : toGfxDegrees(angle))
	, turned(std::fabs(degrees) > GFX_LIMIT)
{
}

bool Placement::isPlain() const
{
	return angle == 0 && sx == 1 && sy == 1;
}

bool Placement::isTurned() const
{
	return turned;
}

Placement Placement::mirrored(bool mirrorX, bool mirrorY, int width, int height) const
{
	Placement p = *this;
	if (mirrorX)
	{
		p.sx = -sx;
		p.ox = (float) width - ox;
	}
	if (mirrorY)
	{
		p.sy = -sy;
		p.oy = (float) height - oy;
	}
	return p;
}

Placement Placement::shifted(int dx, int dy) const
{
	Placement p = *this;
	p.ox = ox - (float) dx;
	p.oy = oy - (float) dy;
	return p;
}

double Placement::getDegrees() const
{
	return degrees;
}

bool Placement::canTransform(int width, int height) const
{
	if (!std::isfinite(degrees) || !std::isfinite(sx) || !std::isfinite(sy))
		return false;
	double zx = gfxScale(sx), zy = gfxScale(sy);
	if (isTurned())
	{
		// The turned copy holds the turned box, both sides scaled by zx.
		double side = zx * (width + height) + 4;
		return side <= MAX_COPY_SIDE;
	}
	return zx * width + 1 <= MAX_COPY_SIDE && zy * height + 1 <= MAX_COPY_SIDE;
}

bool Placement::getPlainCorner(Sint16 &cornerX, Sint16 &cornerY) const
{
	return toCoordinate((double) x - ox, cornerX) && toCoordinate((double) y - oy, cornerY);
}

bool Placement::getCopyCorner(
	int width, int height, const TransformCache::Copy &copy, Sint16 &cornerX, Sint16 &cornerY) const
{
	return getCopyCorner(width, height, copy.surface->w, copy.surface->h, copy.cosine, copy.sine, cornerX, cornerY);
}

bool Placement::getCopyCorner(
	int width, int height, int copyWidth, int copyHeight, double c, double s, Sint16 &cornerX, Sint16 &cornerY) const
{
	// Where the origin point lies in the copy, from SDL_gfx's mapping of
	// copy points to source points; every copy pixel shows the source pixel
	// under its top left corner.
	if (turned && gfxScale(sx) == 1)
	{
		double quarters = degrees / 90.0;
		if (quarters == std::floor(quarters))
			return getQuarterTurnCorner(
				width, height, copyWidth, copyHeight, (int) std::fmod(quarters, 4.0), cornerX, cornerY);
	}

	double u = ox, v = oy;
	double copyX = 0, copyY = 0;
	if (turned)
	{
		// Turned: the copy's centre maps onto the source's centre, turned by
		// the angle and scaled on both axes by the x scale (the y scale only
		// mirrors when it turns). A negative scale mirrors the source about
		// its centre first.
		double du = u - width / 2.0, dv = v - height / 2.0;
		if (sx < 0)
			du = -du;
		if (sy < 0)
			dv = -dv;
		double zx = gfxScale(sx);
		copyX = copyWidth / 2.0 + zx * (c * du + s * dv);
		copyY = copyHeight / 2.0 + zx * (c * dv - s * du);
	}
	else
	{
		// Only scaled: copy column c shows source column c * width /
		// copyWidth, counted from the right when mirrored; rows alike.
		copyX = (sx < 0 ? width - u : u) * copyWidth / width;
		copyY = (sy < 0 ? height - v : v) * copyHeight / height;
	}

	// Sampling at corners shows the picture half a pixel right of and below
	// the ideal on average; taking the corner down to the whole pixel below
	// (rather than the nearest one) makes up for it, so the origin lands
	// within a pixel of the position. A mirror alone is placed as the plain
	// draw is.
	return toCoordinate(std::floor(x - copyX), cornerX) && toCoordinate(std::floor(y - copyY), cornerY);
}

bool Placement::getQuarterTurnCorner(
	int width, int height, int copyWidth, int copyHeight, int quarters, Sint16 &cornerX, Sint16 &cornerY) const
{
	// Unscaled quarter turns copy the pixels exactly, so the copy can be
	// placed exactly: the source pixel under the origin goes to the screen
	// pixel that the exact turn of its square covers.
	static const int COSINES[] = {1, 0, -1, 0};
	static const int SINES[] = {0, 1, 0, -1};
	int q = ((quarters % 4) + 4) % 4;
	int c = COSINES[q], s = SINES[q];

	if (!std::isfinite(ox) || !std::isfinite(oy))
		return false;
	int targetX = (int) std::min(std::max(std::floor((double) ox), 0.0), width - 1.0);
	int targetY = (int) std::min(std::max(std::floor((double) oy), 0.0), height - 1.0);

	// SDL_gfx's copy pixel (X, Y) shows source pixel (a + cX - sY, b + sX +
	// cY), mirrored after; at whole quarter turns its 16.16 fixed point sums
	// are exact. The copy's sides are even.
	int halfWidth = copyWidth / 2, halfHeight = copyHeight / 2;
	int a = halfWidth - c * halfWidth + s * halfHeight + (int) std::floor((width - copyWidth) / 2.0);
	int b = halfHeight - s * halfWidth - c * halfHeight + (int) std::floor((height - copyHeight) / 2.0);
	int sourceX = sx < 0 ? width - 1 - targetX : targetX;
	int sourceY = sy < 0 ? height - 1 - targetY : targetY;
	int copyX = c * (sourceX - a) + s * (sourceY - b);
	int copyY = -s * (sourceX - a) + c * (sourceY - b);

	// The exact turn (clockwise on screen, SDL_gfx's counter-clockwise
	// degrees) of the target's square about the origin, mirrored first; the
	// screen pixel is the one at its top left corner, taken down to whole
	// pixels.
	double left = INFINITY, top = INFINITY;
	for (int corner = 0; corner < 4; corner++)
	{
		double dx = targetX + (corner & 1) - (double) ox;
		double dy = targetY + (corner >> 1) - (double) oy;
		if (sx < 0)
			dx = -dx;
		if (sy < 0)
			dy = -dy;
		left = std::min(left, x + c * dx + s * dy);
		top = std::min(top, y - s * dx + c * dy);
	}
	return toCoordinate(std::floor(left) - copyX, cornerX) && toCoordinate(std::floor(top) - copyY, cornerY);
}

void Placement::draw(
	SDL_Surface *surface, TransformCache &transforms, SDL_Surface *screen, const Blitter::Prepared *prepared) const
{
	draw(surface, nullptr, transforms, screen, prepared);
}

void Placement::draw(SDL_Surface *surface, SDL_Surface *framed, TransformCache &transforms, SDL_Surface *screen,
	const Blitter::Prepared *prepared) const
{
	if (screen == nullptr || surface == nullptr)
		return;
	SDL_Rect corner = {0, 0, 0, 0};
	if (isPlain())
	{
		if (getPlainCorner(corner.x, corner.y))
			Blitter::blit(surface, nullptr, screen, &corner, prepared);
		return;
	}

	// The border moves the origin by one pixel in the framed picture.
	SDL_Surface *source = surface;
	Placement placement = *this;
	if (framed != nullptr && turned)
	{
		source = framed;
		placement = shifted(-1, -1);
	}
	// An empty picture (a space's glyph) has no pixels for SDL_gfx to read.
	if (source->w == 0 || source->h == 0 || !canTransform(source->w, source->h))
		return;
	std::shared_ptr<const TransformCache::Copy> copy = transforms.get(source, degrees, sx, sy);
	if (copy == nullptr)
		return;
	if (placement.getCopyCorner(source->w, source->h, *copy, corner.x, corner.y))
		copy->blit(screen, &corner);
}

void Placement::blitPart(
	SDL_Surface *surface, SDL_Rect part, SDL_Surface *screen, const Blitter::Prepared *prepared) const
{
	if (screen == nullptr || surface == nullptr)
		return;
	SDL_Rect corner = {0, 0, 0, 0};
	if (getPlainCorner(corner.x, corner.y))
		Blitter::blit(surface, &part, screen, &corner, prepared);
}

} // sdl
} // graphics
} // kivo
