/*
 * Copies image data into a 32-bit SDL surface and blits it, whole or through a quad's viewport,
 * onto the current target. Both draws build a Placement from the current transform and their
 * arguments: a plain one blits straight from the surface, another goes through a copy held by the
 * transform cache. That cache finds copies by the source surface's address, so a surface that may
 * have been a source is freed through forget. Cells are views into the main surface's pixels, kept
 * in a list ordered by use with an index by rectangle, and must go before that surface does.
 */
#include "modules/graphics/sdl/Image.h"

#include "common/FrameCounts.h"
#include "modules/graphics/sdl/Placement.h"
#include "modules/graphics/sdl/Target.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// The layout of image data: red in the most significant byte of a pixel
// word, alpha in the least.
static const Uint32 RED_MASK = 0xFF000000;
static const Uint32 GREEN_MASK = 0x00FF0000;
static const Uint32 BLUE_MASK = 0x0000FF00;
static const Uint32 ALPHA_MASK = 0x000000FF;

// SDL 1.2 keeps a surface's row length in 16 bits.
static const int MAX_SURFACE_WIDTH = 16383;

// Both surfaces must have 4 bytes per pixel, and the destination must have room for the source at
// (x, y); nothing here checks it. Copying bytes carries alpha over unchanged, where an SDL blit
// with SDL_SRCALPHA would blend the colours and leave the destination's alpha as it was.
static void copyRows(const SDL_Surface *from, SDL_Surface *to, int x, int y)
{
	size_t rowBytes = (size_t) from->w * 4;
	for (int row = 0; row < from->h; row++)
		memcpy(static_cast<Uint8 *>(to->pixels) + (size_t) (y + row) * to->pitch + (size_t) x * 4,
			static_cast<const Uint8 *>(from->pixels) + (size_t) row * from->pitch, rowBytes);
}

Image::Image(image::ImageData *data, std::shared_ptr<TransformCache> transforms)
	: data(data)
	, surface(nullptr)
	, framed(nullptr)
	, transforms(std::move(transforms))
	, width(0)
	, height(0)
{
	data->retain();
	loadVolatile();
}

Image::~Image()
{
	unloadVolatile();
	data->release();
}

float Image::getWidth() const
{
	return width;
}

float Image::getHeight() const
{
	return height;
}

bool Image::loadVolatile()
{
	// Without this, a second call would leak the surface.
	if (surface != nullptr)
		return true;

	// The size is set before SDL can fail and stays after unloading, so getWidth and getHeight
	// still answer while there is no surface.
	width = (float) data->getWidth();
	height = (float) data->getHeight();
	int w = (int) width;
	int h = (int) height;
	surface = SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, RED_MASK, GREEN_MASK, BLUE_MASK, ALPHA_MASK);
	if (surface == nullptr)
		return false;

	// Image data rows follow each other without a gap; a surface row may be
	// longer.
	SDL_LockSurface(surface);
	const Uint8 *source = static_cast<const Uint8 *>(data->getData());
	size_t rowBytes = (size_t) w * 4;
	for (int row = 0; row < h; row++)
		memcpy(
			static_cast<Uint8 *>(surface->pixels) + (size_t) row * surface->pitch, source + row * rowBytes, rowBytes);
	SDL_UnlockSurface(surface);
	prepared = Blitter::Prepared(surface);
	frameCounts().imagePixels += (uint64_t) w * h;
	return true;
}

void Image::unloadVolatile()
{
	if (surface == nullptr)
		return;
	// The cells' views point into the surface's pixels, so they go first.
	dropCells();
	forget(framed);
	framed = nullptr;
	forget(surface);
	surface = nullptr;
	prepared = Blitter::Prepared();
}

void Image::forget(SDL_Surface *s) const
{
	if (s == nullptr)
		return;
	// Copies are found by their source's address, which a new surface may
	// get once this one is freed.
	transforms->drop(s);
	SDL_FreeSurface(s);
}

SDL_Surface *Image::newFramed(SDL_Surface *source)
{
	// The border adds two columns: a source 16381 wide still fits at 16383, while 16382 would need
	// 16384 * 4 = 65536 bytes a row, one more than 16 bits hold.
	if (source->w + 2 > MAX_SURFACE_WIDTH)
		return nullptr;
	SDL_Surface *f = SDL_CreateRGBSurface(
		SDL_SRCALPHA, source->w + 2, source->h + 2, 32, RED_MASK, GREEN_MASK, BLUE_MASK, ALPHA_MASK);
	if (f == nullptr)
		return nullptr;
	SDL_FillRect(f, nullptr, 0);
	copyRows(source, f, 1, 1);
	return f;
}

// Needs a loaded surface. A failure leaves framed null, so the next turned draw tries again, and
// Placement draws from the unframed picture meanwhile.
SDL_Surface *Image::getFramed() const
{
	if (framed == nullptr)
		framed = newFramed(surface);
	return framed;
}

void Image::draw(float x, float y, float angle, float sx, float sy, float ox, float oy) const
{
	if (surface == nullptr)
		return;
	frameCounts().draws++;
	Placement placement = Placement::transformed(Target::getTransform(), x, y, angle, sx, sy, ox, oy);
	placement.draw(surface, placement.isTurned() ? getFramed() : nullptr, *transforms, Target::getSurface(), &prepared);
}

void Image::drawq(const Quad *quad, float x, float y, float angle, float sx, float sy, float ox, float oy) const
{
	SDL_Surface *target = Target::getSurface();
	if (target == nullptr || surface == nullptr)
		return;
	frameCounts().draws++;

	// The viewport as SDL's rectangle: each field cut to 16 bits.
	Quad::Viewport v = quad->getViewport();
	SDL_Rect part = {(Sint16) v.x, (Sint16) v.y, (Uint16) v.w, (Uint16) v.h};
	Placement placement = Placement::transformed(Target::getTransform(), x, y, angle, sx, sy, ox, oy);
	bool mirrorX = quad->isMirroredX(), mirrorY = quad->isMirroredY();
	if (placement.isPlain() && !mirrorX && !mirrorY)
	{
		placement.blitPart(surface, part, target, &prepared);
		return;
	}

	// Otherwise the part of the viewport inside the image is mirrored,
	// turned and scaled as a picture of its own. Cutting off the parts
	// outside the image moves its origin as well.
	int left = std::max<int>(part.x, 0);
	int top = std::max<int>(part.y, 0);
	int right = std::min<int>(part.x + part.w, surface->w);
	int bottom = std::min<int>(part.y + part.h, surface->h);
	if (right <= left || bottom <= top)
		return;
	// Mirroring comes first because it flips the origin within the full viewport, not the cut
	// part. With part.x -3, part.w 10 and origin 4, the shift by 3 gives 1; mirrored, the origin
	// is first 10 - 4 = 6, then 3.
	Placement cellPlacement = placement.mirrored(mirrorX, mirrorY, part.w, part.h).shifted(left - part.x, top - part.y);
	bool turned = cellPlacement.isTurned();

	SDL_Surface *view = surface;
	SDL_Surface *framedView = nullptr;
	// A viewport that covers the whole image uses the surface itself, and so shares its border and
	// cached copies with draw.
	if (left == 0 && top == 0 && right == surface->w && bottom == surface->h)
		framedView = turned ? getFramed() : nullptr;
	else
	{
		Cell *cell = getCell(left, top, right - left, bottom - top);
		if (cell == nullptr)
			return;
		view = cell->view;
		if (turned && cell->framed == nullptr)
			cell->framed = newFramed(cell->view);
		framedView = turned ? cell->framed : nullptr;
	}
	// Two mirrorings can cancel: an x scale of -1 with a mirrored quad becomes 1, and this may
	// then be a plain blit.
	cellPlacement.draw(view, framedView, *transforms, target);
}

// The rectangle must not be empty and must lie inside the surface. The pointer returned lasts
// until a later call evicts the cell or dropCells runs.
Image::Cell *Image::getCell(int x, int y, int w, int h) const
{
	// Every field of a rectangle inside a surface fits in 16 bits.
	uint64_t key = (uint64_t) (Uint16) x | (uint64_t) (Uint16) y << 16 | (uint64_t) (Uint16) w << 32
		| (uint64_t) (Uint16) h << 48;
	auto found = cellIndex.find(key);
	if (found != cellIndex.end())
	{
		// Splicing moves the node without invalidating its iterator, so the index needs no update.
		cells.splice(cells.begin(), cells, found->second);
		return &*found->second;
	}

	Uint8 *corner = static_cast<Uint8 *>(surface->pixels) + (size_t) y * surface->pitch + (size_t) x * 4;
	std::unique_ptr<SDL_Surface, void (*)(SDL_Surface *)> view(
		SDL_CreateRGBSurfaceFrom(corner, w, h, 32, surface->pitch, RED_MASK, GREEN_MASK, BLUE_MASK, ALPHA_MASK),
		SDL_FreeSurface);
	if (view == nullptr)
		return nullptr;
	// SDL_CreateRGBSurfaceFrom takes no flags, so alpha blending is asked for here.
	SDL_SetAlpha(view.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);

	if (cells.size() >= MAX_CELLS)
	{
		// Freeing a view leaves the pixels alone, since SDL does not free memory it was handed.
		Cell &oldest = cells.back();
		forget(oldest.framed);
		forget(oldest.view);
		cellIndex.erase(oldest.key);
		cells.pop_back();
	}
	cells.push_front(Cell{key, view.get(), nullptr});
	try
	{
		cellIndex.emplace(key, cells.begin());
	}
	catch (...)
	{
		// Takes the cell out again, since the view it points to is freed as the exception leaves.
		cells.pop_front();
		throw;
	}
	// From here the cell owns the view, and forget frees it.
	view.release();
	return &cells.front();
}

void Image::dropCells() const
{
	for (const Cell &cell : cells)
	{
		forget(cell.framed);
		forget(cell.view);
	}
	cells.clear();
	cellIndex.clear();
}

} // sdl
} // graphics
} // kivo
