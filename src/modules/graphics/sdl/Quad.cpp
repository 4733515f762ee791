/*
 * Turns a pixel rectangle into four corner vertices whose texture coordinates are fractions of a
 * source image's size. The constructor and setViewport both go through refresh, which rebuilds
 * positions and coordinates and clears the mirroring. A later flip exchanges texture coordinates,
 * leaves the positions alone and toggles the flags.
 */
#include "modules/graphics/sdl/Quad.h"

#include <cstring>
#include <utility>

namespace kivo
{
namespace graphics
{
namespace sdl
{

Quad::Quad(const Viewport &v, int sw, int sh)
	: sw(sw)
	, sh(sh)
	, mirroredX(false)
	, mirroredY(false)
{
	// Every colour byte 255: opaque white.
	memset(vertices, 0xFF, sizeof(vertices));
	// The fill also covers the float fields, so refresh must follow to give them real values.
	refresh(v, sw, sh);
}

void Quad::refresh(const Viewport &v, int sw, int sh)
{
	viewport = v;
	mirroredX = mirroredY = false;

	// The far edges are summed in double precision so that no integer sum
	// can overflow.
	float left = (float) v.x / (float) sw;
	// With x 32, w 16 and sw 64, left is 0.5 and right 0.75.
	float right = (float) ((double) v.x + v.w) / (float) sw;
	float top = (float) v.y / (float) sh;
	float bottom = (float) ((double) v.y + v.h) / (float) sh;
	float w = (float) v.w, h = (float) v.h;

	vertices[0].x = 0;
	vertices[0].y = 0;
	vertices[0].s = left;
	vertices[0].t = top;

	vertices[1].x = 0;
	vertices[1].y = h;
	vertices[1].s = left;
	vertices[1].t = bottom;

	vertices[2].x = w;
	vertices[2].y = h;
	vertices[2].s = right;
	vertices[2].t = bottom;

	vertices[3].x = w;
	vertices[3].y = 0;
	vertices[3].s = right;
	vertices[3].t = top;
}

void Quad::setViewport(const Viewport &v)
{
	refresh(v, sw, sh);
}

Quad::Viewport Quad::getViewport() const
{
	return viewport;
}

const Quad::Vertex *Quad::getVertices() const
{
	return vertices;
}

void Quad::swapTextureCoordinates(int i, int j)
{
	std::swap(vertices[i].s, vertices[j].s);
	std::swap(vertices[i].t, vertices[j].t);
}

void Quad::flip(bool x, bool y)
{
	if (x)
	{
		// Corners 0 and 3 are the top pair, 1 and 2 the bottom pair.
		swapTextureCoordinates(0, 3);
		swapTextureCoordinates(1, 2);
		mirroredX = !mirroredX;
	}
	if (y)
	{
		swapTextureCoordinates(0, 1);
		swapTextureCoordinates(2, 3);
		mirroredY = !mirroredY;
	}
}

bool Quad::isMirroredX() const
{
	return mirroredX;
}

bool Quad::isMirroredY() const
{
	return mirroredY;
}

} // sdl
} // graphics
} // kivo
