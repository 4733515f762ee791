#include "modules/graphics/sdl/Graphics.h"

#include "common/Exception.h"

#include <SDL_gfxPrimitives.h>

#include <cstdio>
#include <cstdlib>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// SDL 1.2's flags for the mode calls: only the full-screen flag is ever
// passed to mode checks and changes; the mode list asks for full-screen
// OpenGL modes.
static const Uint32 FULLSCREEN_FLAG = SDL_FULLSCREEN;
static const Uint32 MODE_LIST_FLAGS = SDL_FULLSCREEN | SDL_OPENGL;
static const int SCREEN_DEPTH = 16;

// putenv keeps the string itself, so it must live as long as the process.
static char centredWindow[] = "SDL_VIDEO_CENTERED=center";

Graphics::Graphics()
	: width(0)
	, height(0)
	, screen(nullptr)
{
	putenv(centredWindow);
	setColor(255, 255, 255, 255);
	setBackgroundColor(0, 0, 0);

	if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0)
		throw Exception("%s", SDL_GetError());
}

Graphics::~Graphics()
{
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char *Graphics::getName() const
{
	return "kivo.graphics.sdl";
}

bool Graphics::checkMode(int width, int height, bool fullscreen) const
{
	Uint32 flags = fullscreen ? FULLSCREEN_FLAG : 0;
	return SDL_VideoModeOK(width, height, SCREEN_DEPTH, flags) >= SCREEN_DEPTH;
}

bool Graphics::setMode(int width, int height, bool fullscreen, bool, int)
{
	Uint32 flags = fullscreen ? FULLSCREEN_FLAG : 0;
	screen = SDL_SetVideoMode(width, height, SCREEN_DEPTH, flags);
	if (screen == nullptr)
	{
		fprintf(stderr, "Could not set video mode: %s\n", SDL_GetError());
		return false;
	}
	this->width = width;
	this->height = height;
	return true;
}

SDL_Rect **Graphics::getModes() const
{
	SDL_Rect **modes = SDL_ListModes(nullptr, MODE_LIST_FLAGS);
	if (modes == (SDL_Rect **) -1)
		return nullptr;
	return modes;
}

void Graphics::clear()
{
	if (screen == nullptr)
		return;
	// The far corner lies one pixel outside the screen; SDL_gfx clips it.
	boxRGBA(screen, 0, 0, (Sint16) width, (Sint16) height,
		backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a);
}

void Graphics::present()
{
	if (screen != nullptr)
		SDL_Flip(screen);
}

void Graphics::setColor(int r, int g, int b, int a)
{
	color.r = (Uint8) r;
	color.g = (Uint8) g;
	color.b = (Uint8) b;
	color.a = (Uint8) a;
}

void Graphics::setBackgroundColor(int r, int g, int b)
{
	backgroundColor.r = (Uint8) r;
	backgroundColor.g = (Uint8) g;
	backgroundColor.b = (Uint8) b;
	backgroundColor.a = 255;
}

Color Graphics::getColor() const
{
	return color;
}

Color Graphics::getBackgroundColor() const
{
	return backgroundColor;
}

void Graphics::setCaption(const char *title)
{
	SDL_WM_SetCaption(title, nullptr);
}

const char *Graphics::getCaption() const
{
	char *title = nullptr;
	SDL_WM_GetCaption(&title, nullptr);
	return title;
}

int Graphics::getWidth() const
{
	return width;
}

int Graphics::getHeight() const
{
	return height;
}

bool Graphics::isCreated() const
{
	return screen != nullptr;
}

SDL_Surface *Graphics::getSurface() const
{
	return screen;
}

void Graphics::rectangle(DrawMode mode, Sint16 x, Sint16 y, Sint16 width, Sint16 height)
{
	if (screen == nullptr)
		return;
	Sint16 x2 = (Sint16) (x + width);
	Sint16 y2 = (Sint16) (y + height);
	if (mode == DRAW_FILL)
		boxRGBA(screen, x, y, x2, y2, color.r, color.g, color.b, color.a);
	else
		rectangleRGBA(screen, x, y, x2, y2, color.r, color.g, color.b, color.a);
}

void Graphics::circle(DrawMode mode, Sint16 x, Sint16 y, Sint16 radius)
{
	if (screen == nullptr)
		return;
	if (mode == DRAW_FILL)
		filledCircleRGBA(screen, x, y, radius, color.r, color.g, color.b, color.a);
	else
		circleRGBA(screen, x, y, radius, color.r, color.g, color.b, color.a);
}

void Graphics::triangle(DrawMode mode, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3, Sint16 y3)
{
	if (screen == nullptr)
		return;
	if (mode == DRAW_FILL)
		filledTrigonRGBA(screen, x1, y1, x2, y2, x3, y3, color.r, color.g, color.b, color.a);
	else
		trigonRGBA(screen, x1, y1, x2, y2, x3, y3, color.r, color.g, color.b, color.a);
}

void Graphics::point(Sint16 x, Sint16 y)
{
	if (screen != nullptr)
		pixelRGBA(screen, x, y, color.r, color.g, color.b, color.a);
}

void Graphics::line(Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2)
{
	if (screen != nullptr)
		lineRGBA(screen, x1, y1, x2, y2, color.r, color.g, color.b, color.a);
}

void Graphics::polygon(DrawMode mode, const Sint16 *xs, const Sint16 *ys, int count)
{
	if (screen == nullptr)
		return;
	if (mode == DRAW_FILL)
		filledPolygonRGBA(screen, xs, ys, count, color.r, color.g, color.b, color.a);
	else
		polygonRGBA(screen, xs, ys, count, color.r, color.g, color.b, color.a);
}

} // sdl
} // graphics
} // kivo
