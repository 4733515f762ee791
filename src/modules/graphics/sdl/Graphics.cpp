#include "modules/graphics/sdl/Graphics.h"

#include "common/Exception.h"
#include "common/FrameCounts.h"
#include "modules/graphics/sdl/Workbench.h"
#include "modules/image/sdl/ImageData.h"

#include <SDL_gfxPrimitives.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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
	, screenFlags(0)
	, transforms(std::make_shared<TransformCache>())
	, font(nullptr)
{
	putenv(centredWindow);
	setColor(255, 255, 255, 255);
	setBackgroundColor(0, 0, 0);

	if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0)
		throw Exception("%s", SDL_GetError());
}

Graphics::~Graphics()
{
	setFont(nullptr);
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Graphics::setFont(Font *font)
{
	if (font != nullptr)
		font->retain();
	if (this->font != nullptr)
		this->font->release();
	this->font = font;
}

Font *Graphics::getFont() const
{
	return font;
}

const char *Graphics::getName() const
{
	return "kivo.graphics.sdl";
}

bool Graphics::isScreenSize(int width, int height)
{
	return width > 0 && width <= MAX_SCREEN_SIDE && height > 0 && height <= MAX_SCREEN_SIDE;
}

bool Graphics::checkMode(int width, int height, bool fullscreen) const
{
	if (!isScreenSize(width, height))
		return false;
	Uint32 flags = fullscreen ? FULLSCREEN_FLAG : 0;
	return SDL_VideoModeOK(width, height, SCREEN_DEPTH, flags) >= SCREEN_DEPTH;
}

bool Graphics::setMode(int width, int height, bool fullscreen, bool, int)
{
	if (!isScreenSize(width, height))
		return false;
	Uint32 flags = fullscreen ? FULLSCREEN_FLAG : 0;
	SDL_Surface *opened = SDL_SetVideoMode(width, height, SCREEN_DEPTH, flags);
	if (opened == nullptr)
	{
		fprintf(stderr, "Could not set video mode: %s\n", SDL_GetError());
		// A refused mode change may already have freed the old screen's
		// pixels while SDL still holds the surface; opening the old mode
		// again gives SDL (and the mouse, the cursor and its shutdown) a
		// sound screen.
		if (screen != nullptr)
			screen = SDL_SetVideoMode(this->width, this->height, SCREEN_DEPTH, screenFlags);
		return false;
	}
	screen = opened;
	screenFlags = flags;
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

// Fills the box with the corners (x1, y1) and (x2, y2), both included and
// in either order, clipped to the screen's clip rectangle, with one opaque
// colour. These are the pixels boxRGBA writes for an opaque colour, which it
// stores as SDL_MapRGBA gives it without blending; SDL_FillRect writes them
// in whole words.
static void fillBox(SDL_Surface *screen, int x1, int y1, int x2, int y2, const Color &color)
{
	const SDL_Rect &clip = screen->clip_rect;
	int left = std::max(std::min(x1, x2), (int) clip.x);
	int right = std::min(std::max(x1, x2), clip.x + clip.w - 1);
	int top = std::max(std::min(y1, y2), (int) clip.y);
	int bottom = std::min(std::max(y1, y2), clip.y + clip.h - 1);
	if (left > right || top > bottom)
		return;
	SDL_Rect box = {(Sint16) left, (Sint16) top, (Uint16) (right - left + 1), (Uint16) (bottom - top + 1)};
	frameCounts().filledPixels += (uint64_t) box.w * box.h;
	SDL_FillRect(screen, &box, SDL_MapRGBA(screen->format, color.r, color.g, color.b, color.a));
}

void Graphics::clear()
{
	Workbench::get().mark(PHASE_DRAW);
	// The background is opaque. The far corner lies one pixel outside the
	// screen and is clipped.
	if (screen != nullptr)
		fillBox(screen, 0, 0, width, height, backgroundColor);
}

void Graphics::present()
{
	if (screen == nullptr)
		return;
	Workbench &workbench = Workbench::get();
	workbench.beforeFlip(*this, screen);
	SDL_Flip(screen);
	workbench.afterFlip(screen);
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

// Counts a shape covering about the given number of pixels, at most the
// screen's.
static void countShape(const SDL_Surface *screen, double pixels)
{
	FrameCounts &counts = frameCounts();
	counts.shapes++;
	const double most = (double) screen->w * screen->h;
	counts.shapePixels += (uint64_t) std::min(std::fabs(pixels), most);
}

// The length of the line from (x1, y1) to (x2, y2) in pixels drawn.
static double lineLength(double x1, double y1, double x2, double y2)
{
	return std::max(std::fabs(x2 - x1), std::fabs(y2 - y1)) + 1;
}

void Graphics::rectangle(DrawMode mode, Sint16 x, Sint16 y, Sint16 width, Sint16 height)
{
	if (screen == nullptr)
		return;
	const double w = std::fabs((double) width) + 1, h = std::fabs((double) height) + 1;
	if (mode == DRAW_FILL && color.a == SDL_ALPHA_OPAQUE)
		frameCounts().shapes++;
	else
		countShape(screen, mode == DRAW_FILL ? w * h : 2 * (w + h));
	Sint16 x2 = (Sint16) (x + width);
	Sint16 y2 = (Sint16) (y + height);
	if (mode == DRAW_FILL && color.a == SDL_ALPHA_OPAQUE)
		fillBox(screen, x, y, x2, y2, color);
	else if (mode == DRAW_FILL)
		boxRGBA(screen, x, y, x2, y2, color.r, color.g, color.b, color.a);
	else
		rectangleRGBA(screen, x, y, x2, y2, color.r, color.g, color.b, color.a);
}

void Graphics::circle(DrawMode mode, Sint16 x, Sint16 y, Sint16 radius)
{
	if (screen == nullptr)
		return;
	countShape(screen, mode == DRAW_FILL ? M_PI * radius * radius : 2 * M_PI * radius);
	if (mode == DRAW_FILL)
		filledCircleRGBA(screen, x, y, radius, color.r, color.g, color.b, color.a);
	else
		circleRGBA(screen, x, y, radius, color.r, color.g, color.b, color.a);
}

void Graphics::triangle(DrawMode mode, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3, Sint16 y3)
{
	if (screen == nullptr)
		return;
	countShape(screen,
		mode == DRAW_FILL ? ((double) (x2 - x1) * (y3 - y1) - (double) (x3 - x1) * (y2 - y1)) / 2
						  : lineLength(x1, y1, x2, y2) + lineLength(x2, y2, x3, y3) + lineLength(x3, y3, x1, y1));
	if (mode == DRAW_FILL)
		filledTrigonRGBA(screen, x1, y1, x2, y2, x3, y3, color.r, color.g, color.b, color.a);
	else
		trigonRGBA(screen, x1, y1, x2, y2, x3, y3, color.r, color.g, color.b, color.a);
}

void Graphics::point(Sint16 x, Sint16 y)
{
	if (screen == nullptr)
		return;
	countShape(screen, 1);
	pixelRGBA(screen, x, y, color.r, color.g, color.b, color.a);
}

void Graphics::line(Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2)
{
	if (screen == nullptr)
		return;
	countShape(screen, lineLength(x1, y1, x2, y2));
	lineRGBA(screen, x1, y1, x2, y2, color.r, color.g, color.b, color.a);
}

void Graphics::polygon(DrawMode mode, const Sint16 *xs, const Sint16 *ys, int count)
{
	if (screen == nullptr)
		return;
	double pixels = 0;
	for (int i = 0; i < count; i++)
	{
		const int j = (i + 1) % count;
		pixels += mode == DRAW_FILL ? ((double) xs[i] * ys[j] - (double) xs[j] * ys[i]) / 2
									: lineLength(xs[i], ys[i], xs[j], ys[j]);
	}
	countShape(screen, pixels);
	if (mode == DRAW_FILL)
		filledPolygonRGBA(screen, xs, ys, count, color.r, color.g, color.b, color.a);
	else
		polygonRGBA(screen, xs, ys, count, color.r, color.g, color.b, color.a);
}

Image *Graphics::newImage(image::ImageData *data)
{
	Image *image = new Image(data, transforms);
	if (!image->loadVolatile())
	{
		image->release();
		return nullptr;
	}
	return image;
}

Quad *Graphics::newQuad(int x, int y, int w, int h, int sw, int sh)
{
	Quad::Viewport v = {x, y, w, h};
	return new Quad(v, sw, sh);
}

// A level of the given number of bits widened to 8 by repeating its bits
// below it, so that 0 stays 0 and the top level becomes 255. A channel the
// format lacks reads as 255.
static Uint8 widenLevel(Uint32 level, int bits)
{
	if (bits <= 0)
		return 255;
	Uint32 wide = 0;
	int filled = 0;
	while (filled < 8)
	{
		int shift = 8 - filled - bits;
		wide |= shift >= 0 ? level << shift : level >> -shift;
		filled += bits;
	}
	return (Uint8) wide;
}

image::ImageData *Graphics::newScreenshot() const
{
	if (screen == nullptr)
		throw Exception("Could not take a screenshot: there is no screen.");

	const SDL_PixelFormat *f = screen->format;
	const int redBits = 8 - f->Rloss, greenBits = 8 - f->Gloss, blueBits = 8 - f->Bloss;
	std::vector<uint32_t> words((size_t) screen->w * screen->h);

	if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) < 0)
		throw Exception("Could not take a screenshot: %s", SDL_GetError());
	for (int y = 0; y < screen->h; y++)
	{
		const Uint8 *row = static_cast<const Uint8 *>(screen->pixels) + (size_t) y * screen->pitch;
		for (int x = 0; x < screen->w; x++)
		{
			Uint32 value = 0;
			memcpy(&value, row + (size_t) x * f->BytesPerPixel, f->BytesPerPixel);
			image::pixel p;
			p.r = widenLevel((value & f->Rmask) >> f->Rshift, redBits);
			p.g = widenLevel((value & f->Gmask) >> f->Gshift, greenBits);
			p.b = widenLevel((value & f->Bmask) >> f->Bshift, blueBits);
			p.a = 255;
			words[(size_t) y * screen->w + x] = image::packPixel(p);
		}
	}
	if (SDL_MUSTLOCK(screen))
		SDL_UnlockSurface(screen);

	return new image::sdl::ImageData(screen->w, screen->h, words.data());
}

} // sdl
} // graphics
} // kivo
