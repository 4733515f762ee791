#ifndef KIVO_GRAPHICS_SDL_QUAD_H
#define KIVO_GRAPHICS_SDL_QUAD_H

#include "common/Object.h"

namespace kivo
{
namespace graphics
{
namespace sdl
{

// A rectangle of an image, in pixels, for drawq to draw instead of the whole
// image; it can be mirrored on either axis. The vertices carry the texture
// coordinates of the rectangle in an image of the source size. The same quad
// can be used with any image.
class Quad : public Object
{
public:
	struct Viewport
	{
		int x, y;
		int w, h;
	};

	struct Vertex
	{
		unsigned char r, g, b, a;
		float x, y;
		float s, t;
	};

	static const int VERTEX_COUNT = 4;

	// sw and sh: the size of the image the quad is meant for, used only for
	// the texture coordinates.
	Quad(const Viewport &v, int sw, int sh);
	virtual ~Quad() {}

	// Stores the viewport and sets the vertices anew, unmirrored: top left,
	// bottom left, bottom right, top right.
	void refresh(const Viewport &v, int sw, int sh);
	// refresh with the stored source size.
	void setViewport(const Viewport &v);
	Viewport getViewport() const;
	const Vertex *getVertices() const;

	// Mirrors the quad horizontally when x is true, then vertically when y
	// is true: the texture coordinates are exchanged and what drawq draws is
	// mirrored within the viewport. Mirroring twice undoes it.
	void flip(bool x, bool y);
	bool isMirroredX() const;
	bool isMirroredY() const;

private:
	void swapTextureCoordinates(int i, int j);

	Vertex vertices[VERTEX_COUNT];
	Viewport viewport;
	int sw, sh;
	bool mirroredX, mirroredY;
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_QUAD_H
