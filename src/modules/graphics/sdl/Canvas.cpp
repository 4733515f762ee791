#include "modules/graphics/sdl/Canvas.h"

#include "common/Exception.h"
#include "modules/graphics/sdl/Placement.h"
#include "modules/graphics/sdl/Target.h"
#include "modules/graphics/sdl/TransformCache.h"
#include "modules/image/sdl/ImageData.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// The screen's format on the handheld, for canvases made before the screen.
static const Uint32 RGB565_RED = 0xF800;
static const Uint32 RGB565_GREEN = 0x07E0;
static const Uint32 RGB565_BLUE = 0x001F;

// The layout of images, which SDL_gfx turns and the blend loops read.
static const Uint32 IMAGE_RED = 0xFF000000;
static const Uint32 IMAGE_GREEN = 0x00FF0000;
static const Uint32 IMAGE_BLUE = 0x0000FF00;
static const Uint32 IMAGE_ALPHA = 0x000000FF;

typedef std::unique_ptr<SDL_Surface, void (*)(SDL_Surface *)> SurfacePtr;

Canvas::Canvas(int width, int height, const SDL_PixelFormat *format)
	: surface(nullptr)
{
	if (format != nullptr)
		surface = SDL_CreateRGBSurface(
			SDL_SWSURFACE, width, height, format->BitsPerPixel, format->Rmask, format->Gmask, format->Bmask, 0);
	else
		surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, RGB565_RED, RGB565_GREEN, RGB565_BLUE, 0);
	if (surface == nullptr)
		throw Exception("Could not create canvas.");
	SDL_FillRect(surface, nullptr, 0);
}

Canvas::~Canvas()
{
	SDL_FreeSurface(surface);
}

int Canvas::getWidth() const
{
	return surface->w;
}

int Canvas::getHeight() const
{
	return surface->h;
}

SDL_Surface *Canvas::getSurface() const
{
	return surface;
}

void Canvas::clear(Uint8 r, Uint8 g, Uint8 b)
{
	SDL_Rect whole = {0, 0, (Uint16) surface->w, (Uint16) surface->h};
	SDL_FillRect(surface, &whole, SDL_MapRGB(surface->format, r, g, b));
}

image::ImageData *Canvas::newImageData() const
{
	return readPixels(surface);
}

void Canvas::draw(float x, float y, float angle, float sx, float sy, float ox, float oy) const
{
	SDL_Surface *target = Target::getSurface();
	if (target == surface)
		throw Exception("Cannot draw a canvas onto itself.");
	if (target == nullptr)
		return;

	Placement placement = Placement::transformed(Target::getTransform(), x, y, angle, sx, sy, ox, oy);
	if (placement.isPlain())
	{
		SDL_Rect corner = {0, 0, 0, 0};
		if (placement.getPlainCorner(corner.x, corner.y))
			SDL_UpperBlit(surface, nullptr, target, &corner);
		return;
	}

	// The opaque 32-bit copy, inside a one-pixel clear border, and a view of
	// the copy without its border.
	SurfacePtr framed(SDL_CreateRGBSurface(SDL_SRCALPHA, surface->w + 2, surface->h + 2, 32, IMAGE_RED, IMAGE_GREEN,
						  IMAGE_BLUE, IMAGE_ALPHA),
		SDL_FreeSurface);
	if (framed == nullptr)
		throw Exception("Out of memory.");
	SDL_FillRect(framed.get(), nullptr, 0);
	SDL_Rect inside = {1, 1, 0, 0};
	// A surface without alpha gives opaque pixels on one with an alpha
	// channel.
	SDL_UpperBlit(surface, nullptr, framed.get(), &inside);
	SurfacePtr view(SDL_CreateRGBSurfaceFrom(static_cast<Uint8 *>(framed->pixels) + framed->pitch + 4, surface->w,
						surface->h, 32, framed->pitch, IMAGE_RED, IMAGE_GREEN, IMAGE_BLUE, IMAGE_ALPHA),
		SDL_FreeSurface);
	if (view == nullptr)
		throw Exception("Out of memory.");
	SDL_SetAlpha(view.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);

	// The copies die with this draw, so they go in a cache of their own.
	TransformCache copies;
	placement.draw(view.get(), placement.isTurned() ? framed.get() : nullptr, copies, target);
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

image::ImageData *Canvas::readPixels(SDL_Surface *from)
{
	const SDL_PixelFormat *f = from->format;
	const int redBits = 8 - f->Rloss, greenBits = 8 - f->Gloss, blueBits = 8 - f->Bloss;
	std::vector<uint32_t> words((size_t) from->w * from->h);

	if (SDL_MUSTLOCK(from) && SDL_LockSurface(from) < 0)
		throw Exception("Could not read the pixels: %s", SDL_GetError());
	for (int y = 0; y < from->h; y++)
	{
		const Uint8 *row = static_cast<const Uint8 *>(from->pixels) + (size_t) y * from->pitch;
		for (int x = 0; x < from->w; x++)
		{
			Uint32 value = 0;
			memcpy(&value, row + (size_t) x * f->BytesPerPixel, f->BytesPerPixel);
			image::pixel p;
			p.r = widenLevel((value & f->Rmask) >> f->Rshift, redBits);
			p.g = widenLevel((value & f->Gmask) >> f->Gshift, greenBits);
			p.b = widenLevel((value & f->Bmask) >> f->Bshift, blueBits);
			p.a = 255;
			words[(size_t) y * from->w + x] = image::packPixel(p);
		}
	}
	if (SDL_MUSTLOCK(from))
		SDL_UnlockSurface(from);

	return new image::sdl::ImageData(from->w, from->h, words.data());
}

} // sdl
} // graphics
} // kivo
