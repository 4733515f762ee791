#ifndef KIVO_GRAPHICS_SDL_OVERLAY_H
#define KIVO_GRAPHICS_SDL_OVERLAY_H

// The stats overlay's drawing: lines of text in a built-in 3x5 pixel font
// (digits, letters shown in capitals, and . : - / % >) on a darkened box in
// the top left corner of a 16-bit screen, written straight into the
// screen's pixels: no clip rectangle, colour or font a game set has any
// part in it, and nothing it draws is counted as the game's work.

#include <SDL.h>

#include <string>
#include <vector>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// The rectangle drawOverlay covers for these lines, cut to the screen.
SDL_Rect overlayArea(const SDL_Surface *screen, const std::vector<std::string> &lines);

// Draws the lines (characters the font lacks show as spaces). Nothing is
// drawn on a screen of another depth than 16 bits.
void drawOverlay(SDL_Surface *screen, const std::vector<std::string> &lines);

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_OVERLAY_H
