/*
 * Builds 32-bit SDL surfaces and computes repeatable positions and colours from plain arithmetic.
 */
#include "sprites.h"

SurfacePtr own(SDL_Surface *surface)
{
	return SurfacePtr(surface, SDL_FreeSurface);
}

SDL_Rect position(int i)
{
	// The unsigned product wraps, scattering 97 positions before they repeat: x from -8 to 303, y
	// from -8 to 223; i = 1 gives (185, 203).
	unsigned n = (unsigned) (i % 97) * 2654435761u;
	SDL_Rect r = {(Sint16) ((int) ((n >> 8) % 312) - 8), (Sint16) ((int) ((n >> 20) % 232) - 8), 0, 0};
	return r;
}

SurfacePtr newImageSurface(int w, int h)
{
	return own(SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF));
}

Uint32 &pixel32(SDL_Surface *s, int x, int y)
{
	return reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch)[x];
}

Uint32 gradient(int x, int y)
{
	// Each channel wraps at 256; the low byte stays 0 so an alpha can be ORed in.
	return ((Uint32) (x * 7 & 255) << 24) | ((Uint32) (y * 5 & 255) << 16) | ((Uint32) ((x + y) * 3 & 255) << 8);
}

SurfacePtr newHalfTransparentSprite()
{
	SurfacePtr s = newImageSurface(32, 32);
	for (int y = 0; y < 32; y++)
		for (int x = 0; x < 32; x++)
			pixel32(s.get(), x, y) = gradient(x, y) | 128;
	return s;
}
