#ifndef KIVO_GRAPHICS_SDL_TARGET_H
#define KIVO_GRAPHICS_SDL_TARGET_H

#include "modules/graphics/Transform.h"
#include "modules/graphics/sdl/Window.h"

#include <SDL.h>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// Where drawing goes and the transform it goes through, read by everything
// that draws (images, quads, glyphs, canvases) and set by the graphics
// module. There is one of each for the process: graphics draws only from
// the main thread.
class Target
{
public:
	// The surface of the canvas set with setCanvas, or else the screen
	// (null before there is one).
	static SDL_Surface *getSurface() { return canvas != nullptr ? canvas : Window::getScreen(); }
	// The canvas surface drawing goes to; null for the screen.
	static SDL_Surface *getCanvas() { return canvas; }
	static void setCanvas(SDL_Surface *surface) { canvas = surface; }

	// The transform of every drawing call; the identity at first.
	static const Transform &getTransform() { return transform; }
	static void setTransform(const Transform &t) { transform = t; }

private:
	static inline SDL_Surface *canvas = nullptr;
	static inline Transform transform;
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_TARGET_H
