#include "modules/graphics/sdl/Window.h"

#include "common/Exception.h"
#include "common/windowscale.h"

#include <algorithm>
#include <cstring>

namespace kivo
{
namespace graphics
{
namespace sdl
{

static const int SCREEN_DEPTH = 16;

// What the window is made of. video is SDL's video surface, owned by SDL;
// screen is the surface games draw on, owned here when it is not video.
struct WindowState
{
	int holders;
	int requestedScale;
	int displayWidth;
	int displayHeight;
	int scale;
	SDL_Surface *video;
	SDL_Surface *screen;
};

static WindowState window = {0, 0, 0, 0, 1, nullptr, nullptr};

// Frees the screen when it is a surface of its own.
static void dropScreen()
{
	if (window.screen != nullptr && window.screen != window.video)
		SDL_FreeSurface(window.screen);
	window.screen = nullptr;
	window.video = nullptr;
	window.scale = 1;
	setWindowScale(1);
}

void Window::hold()
{
	if (window.holders == 0)
	{
		if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0)
			throw Exception("%s", SDL_GetError());
		// The display's own size is known only before the first mode is
		// set; SDL's dummy driver has no display to fit.
		char driver[32] = "";
		SDL_VideoDriverName(driver, sizeof(driver));
		const SDL_VideoInfo *info = SDL_GetVideoInfo();
		bool known = info != nullptr && strcmp(driver, "dummy") != 0;
		window.displayWidth = known ? info->current_w : 0;
		window.displayHeight = known ? info->current_h : 0;
	}
	window.holders++;
}

void Window::release()
{
	if (window.holders == 0)
		return;
	if (--window.holders == 0)
	{
		dropScreen();
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}
}

bool Window::isHeld()
{
	return window.holders > 0;
}

void Window::setRequestedScale(int scale)
{
	window.requestedScale = scale >= 1 && scale <= MAX_SCALE ? scale : 0;
}

int Window::scaleFor(int width, int height, int maxSide)
{
#ifdef KIVO_HANDHELD
	(void) width;
	(void) height;
	(void) maxSide;
	return 1;
#else
	if (width <= 0 || height <= 0)
		return 1;
	int scale = window.requestedScale;
	if (scale == 0)
		scale = std::min(window.displayWidth / width, window.displayHeight / height);
	scale = std::min({scale, MAX_SCALE, maxSide / width, maxSide / height});
	return std::max(scale, 1);
#endif
}

SDL_Surface *Window::open(int width, int height, int scale, Uint32 flags)
{
	dropScreen();
	SDL_Surface *video = SDL_SetVideoMode(width * scale, height * scale, SCREEN_DEPTH, flags);
	if (video == nullptr)
		return nullptr;
	SDL_Surface *screen = video;
	if (scale > 1)
	{
		const SDL_PixelFormat *f = video->format;
		screen = SDL_CreateRGBSurface(
			SDL_SWSURFACE, width, height, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
		if (screen == nullptr)
			return nullptr;
	}
	window.video = video;
	window.screen = screen;
	window.scale = scale;
	setWindowScale(scale);
	return screen;
}

SDL_Surface *Window::getScreen()
{
	// At scale 1 the screen is whatever video surface SDL has now.
	return window.scale > 1 ? window.screen : SDL_GetVideoSurface();
}

int Window::getScale()
{
	return window.scale;
}

void Window::present()
{
	SDL_Surface *video = SDL_GetVideoSurface();
	if (video == nullptr)
		return;
	if (window.scale > 1)
		enlarge(window.screen, video, window.scale);
	SDL_Flip(video);
}

// One row of from's pixels, each written scale times.
static void enlargeRow(const Uint16 *from, int width, Uint16 *to, int scale)
{
	if (scale == 2)
	{
		for (int x = 0; x < width; x++)
		{
			to[2 * x] = from[x];
			to[2 * x + 1] = from[x];
		}
		return;
	}
	for (int x = 0; x < width; x++)
		std::fill(to + x * scale, to + (x + 1) * scale, from[x]);
}

void enlarge(SDL_Surface *from, SDL_Surface *to, int scale)
{
	if (SDL_MUSTLOCK(from) && SDL_LockSurface(from) < 0)
		return;
	if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) < 0)
	{
		if (SDL_MUSTLOCK(from))
			SDL_UnlockSurface(from);
		return;
	}
	const size_t rowBytes = (size_t) from->w * scale * sizeof(Uint16);
	for (int y = 0; y < from->h; y++)
	{
		const Uint16 *source = (const Uint16 *) ((const Uint8 *) from->pixels + (size_t) y * from->pitch);
		Uint8 *first = (Uint8 *) to->pixels + (size_t) y * scale * to->pitch;
		enlargeRow(source, from->w, (Uint16 *) first, scale);
		for (int k = 1; k < scale; k++)
			memcpy(first + (size_t) k * to->pitch, first, rowBytes);
	}
	if (SDL_MUSTLOCK(to))
		SDL_UnlockSurface(to);
	if (SDL_MUSTLOCK(from))
		SDL_UnlockSurface(from);
}

} // sdl
} // graphics
} // kivo
