#ifndef KIVO_GRAPHICS_SDL_WINDOW_H
#define KIVO_GRAPHICS_SDL_WINDOW_H

#include <SDL.h>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// The window the screen is shown in, apart from the graphics module so that
// it can outlive one game's Lua state: a restart keeps it open for the next.
// The screen is what games draw on, a 16-bit surface of the size they set.
// At scale 1 it is SDL's video surface itself; at a larger scale the video
// surface is that many times wider and taller, the screen is a surface of
// its own in the same pixel format, and each present copies it there with
// every pixel made a square of scale × scale (nearest scaling). So games,
// their screenshots and their coordinates see the screen, never the window.
// Main thread only, like SDL's video.
class Window
{
public:
	static const int MAX_SCALE = 8;

	// The first hold opens SDL's video subsystem and notes the display's
	// size; throws Exception with SDL's error when it cannot open.
	static void hold();
	// The last holder to let go closes the window and SDL's video.
	static void release();
	// Whether anyone holds the window now.
	static bool isHeld();

	// The scale the next screens get: 0 for the largest whole scale at which
	// the screen fits the display as it was when the window was first held
	// (1 where the display's size is unknown, as under SDL's dummy driver),
	// else 1 to MAX_SCALE. Out of range values count as 0. The handheld's
	// build always shows its screen at scale 1.
	static void setRequestedScale(int scale);
	// The scale a screen of width × height would be shown at, no more than
	// keeps the window within sides of maxSide.
	static int scaleFor(int width, int height, int maxSide);

	// Opens a window showing a screen of width × height at scale, with SDL's
	// flags; the screen, or null when SDL refuses (its error is set). A
	// refusal leaves no screen.
	static SDL_Surface *open(int width, int height, int scale, Uint32 flags);
	// The screen games draw on; null while there is none. At scale 1 that
	// is SDL's video surface, whoever set its mode.
	static SDL_Surface *getScreen();
	// The scale of the current window; 1 while there is none.
	static int getScale();
	// Shows the screen: enlarged into the window first when the scale is
	// above 1, then flipped.
	static void present();
};

// Copies from into to with each pixel made a square of scale × scale, both
// surfaces 16 bits per pixel, to at least scale times as wide and tall as
// from; the rest of to is left alone. Locks the surfaces that need it.
void enlarge(SDL_Surface *from, SDL_Surface *to, int scale);

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_WINDOW_H
