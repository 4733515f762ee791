#ifndef KIVO_GRAPHICS_SDL_CANVAS_H
#define KIVO_GRAPHICS_SDL_CANVAS_H

#include "modules/graphics/Drawable.h"
#include "modules/image/ImageData.h"

#include <SDL.h>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// An off-screen picture in the screen's own format (16 bits per pixel, RGB565
// while there is no screen to take the format from), which drawing calls go
// to while it is set with setCanvas. Drawn untransformed it is one opaque
// SDL blit between surfaces of one format, a copy of its rows; turned or
// scaled it is drawn through an opaque 32-bit copy of itself inside a clear
// border, turned and scaled as images are, made anew each time since the
// canvas changes whenever it is drawn on.
class Canvas : public Drawable
{
public:
	// The largest side a canvas may have.
	static const int MAX_SIDE = 2048;

	// A black canvas of width x height pixels, each side 1 to MAX_SIDE; throws
	// Exception "Could not create canvas." when SDL cannot make its surface.
	Canvas(int width, int height, const SDL_PixelFormat *format);
	virtual ~Canvas();

	int getWidth() const;
	int getHeight() const;
	SDL_Surface *getSurface() const;

	// Fills the whole canvas with an opaque colour, whatever the scissor.
	void clear(Uint8 r, Uint8 g, Uint8 b);
	// New image data of the canvas's pixels, widened as a screenshot is.
	image::ImageData *newImageData() const;

	// Placed as an image is (see Placement), onto the target of drawing.
	// Throws Exception when the canvas is that target.
	void draw(float x, float y, float angle, float sx, float sy, float ox, float oy) const;

	// New image data of a 16-bit (or any packed) surface's pixels: each level
	// widened to 8 bits by repeating its bits, alpha 255. Throws Exception
	// when the surface cannot be locked.
	static image::ImageData *readPixels(SDL_Surface *surface);

private:
	SDL_Surface *surface;
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_CANVAS_H
