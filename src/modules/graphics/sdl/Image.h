#ifndef KIVO_GRAPHICS_SDL_IMAGE_H
#define KIVO_GRAPHICS_SDL_IMAGE_H

#include "modules/graphics/Image.h"
#include "modules/graphics/sdl/Blitter.h"
#include "modules/graphics/sdl/Quad.h"
#include "modules/graphics/sdl/TransformCache.h"
#include "modules/image/ImageData.h"

#include <SDL.h>

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// A picture as a 32-bit SDL surface with per-pixel alpha (red in the top
// byte, alpha in the bottom one, the layout of image data), copied from
// image data when the surface is made (when the image is made, and again
// when the screen's loss makes it reload); later changes to the image data
// do not reach it. Beside the surface it keeps the surface's prepared form
// (Blitter::Prepared), made with it, from which plain draws blend. Images draw onto the screen as it is at the time of drawing, so
// one made before the screen exists draws once there is one.
//
// Turned and scaled draws blit copies that SDL_gfx makes and the transform
// cache keeps, so drawing at the same angle and scale again makes no new
// copy. Turned copies are made of the picture inside a clear border (see
// Placement), made the first time the image, or a quad cell of it, turns.
class Image : public graphics::Image
{
public:
	// Retains data for the image's whole life and loads the surface.
	Image(image::ImageData *data, std::shared_ptr<TransformCache> transforms);
	virtual ~Image();

	float getWidth() const;
	float getHeight() const;

	// Makes the surface from the image data, and its prepared form; false
	// when SDL cannot make the surface.
	bool loadVolatile();
	void unloadVolatile();

	// The whole image, placed as Placement describes.
	void draw(float x, float y, float angle, float sx, float sy, float ox, float oy) const;
	// The quad's viewport of the image, mirrored as the quad is, placed as
	// Placement describes with the origin in the viewport's pixels. The parts
	// of the viewport outside the image are empty.
	void drawq(const Quad *quad, float x, float y, float angle, float sx, float sy, float ox, float oy) const;

private:
	// A rectangle of the surface, inside it, as a surface of its own: what
	// drawq turns, scales or mirrors. Kept while in use, so the copies made
	// of it can be found again.
	struct Cell
	{
		uint64_t key;
		// Shares the image's pixels.
		SDL_Surface *view;
		// The cell inside a clear border; made when it first turns.
		SDL_Surface *framed;
	};

	Cell *getCell(int x, int y, int w, int h) const;
	void dropCells() const;
	// Drops the copies made of surface and frees it; nothing for null.
	void forget(SDL_Surface *surface) const;
	// A copy of source inside a one-pixel clear border; null when SDL cannot
	// make it.
	static SDL_Surface *newFramed(SDL_Surface *source);
	SDL_Surface *getFramed() const;

	// The most cells kept; the least recently used goes first.
	static const size_t MAX_CELLS = 256;

	image::ImageData *data;
	SDL_Surface *surface;
	Blitter::Prepared prepared;
	// The whole image inside a clear border; made when it first turns.
	mutable SDL_Surface *framed;
	std::shared_ptr<TransformCache> transforms;
	float width;
	float height;

	// Most recently used first.
	mutable std::list<Cell> cells;
	mutable std::unordered_map<uint64_t, std::list<Cell>::iterator> cellIndex;
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_IMAGE_H
