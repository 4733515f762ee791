#ifndef KIVO_BENCH_SPRITES_H
#define KIVO_BENCH_SPRITES_H

#include <SDL.h>

#include <memory>

// The surfaces and draw positions that kivo_bench and kivo_frame_bench
// share with their benchmark games (keep the games in step).

typedef std::shared_ptr<SDL_Surface> SurfacePtr;

// Owns a surface made by SDL (null stays null).
SurfacePtr own(SDL_Surface *surface);

// Draw positions, the same sequence for every way of drawing: scattered
// over a 320x240 screen, a few partly off its edges.
SDL_Rect position(int i);

// A w x h surface in the image surface format: 32 bits, red in the most
// significant byte, alpha in the least.
SurfacePtr newImageSurface(int w, int h);

// The 32-bit pixel at (x, y) of s.
Uint32 &pixel32(SDL_Surface *s, int x, int y);

// The sprites' colours at (x, y), alpha left 0.
Uint32 gradient(int x, int y);

// The games' sprite: the gradient at alpha 128, 32x32.
SurfacePtr newHalfTransparentSprite();

#endif // KIVO_BENCH_SPRITES_H
