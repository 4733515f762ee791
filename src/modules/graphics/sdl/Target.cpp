/*
 * Keeps one canvas pointer and one transform for the whole process; while the canvas is null,
 * drawing falls back to SDL's current video surface.
 */
#include "modules/graphics/sdl/Target.h"

namespace kivo
{
namespace graphics
{
namespace sdl
{

static SDL_Surface *canvas = nullptr;
static Transform transform;

SDL_Surface *Target::getSurface()
{
	return canvas != nullptr ? canvas : SDL_GetVideoSurface();
}

SDL_Surface *Target::getCanvas()
{
	return canvas;
}

void Target::setCanvas(SDL_Surface *surface)
{
	canvas = surface;
}

const Transform &Target::getTransform()
{
	return transform;
}

void Target::setTransform(const Transform &t)
{
	transform = t;
}

} // sdl
} // graphics
} // kivo
