#ifndef KIVO_GRAPHICS_SDL_BLITTER_H
#define KIVO_GRAPHICS_SDL_BLITTER_H

#include <SDL.h>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// Blends the engine's 32-bit per-pixel-alpha surfaces onto the 16-bit RGB565
// screen with exactly the pixels SDL's own generic alpha blit gives, at a
// fraction of its cost.
//
// Two source layouts are handled: the image layout (red in the top byte,
// alpha in the bottom byte) and the glyph layout (red in the bottom byte,
// alpha in the top byte), each with SDL_SRCALPHA set. SDL blends every
// channel in its 8-bit form: the destination level is widened by shifting
// alone (d = D << loss), and the result is
//     d + (((s - d) * a + 255) >> 8)    (arithmetic shift)
// cut back to the channel's width; a pixel with alpha 0 is left alone.
// The same value is (d * (256 - a) + s * a + 255) >> 8, which never goes
// below 0 nor above 65535, so all three channels are computed at once in
// 16-bit lanes of a 64-bit word with one multiplication by the alpha, and no
// division. Transparent pixels are skipped; opaque ones whose result cannot
// depend on the destination are converted without reading it.
//
// A colour key on such a source changes nothing, as in SDL's per-pixel
// blend (SDL_gfx's transformed copies carry one). A source that SDL would
// run-length encode (one asking for it without a colour key) is blended by
// SDL's encoded path with coarser alpha, so it stays with SDL, as does any
// other pairing of surfaces: those are handed to SDL_UpperBlit unchanged.
class Blitter
{
public:
	// SDL_UpperBlit's contract: srcrect null means the whole source, dstrect
	// null means the destination's corner; the source rectangle is clipped to
	// the source, the destination to its clip rectangle, and dstrect receives
	// the rectangle actually drawn (w and h 0 when nothing is). Returns 0, or
	// -1 with SDL's error set.
	static int blit(SDL_Surface *src, SDL_Rect *srcrect, SDL_Surface *dst, SDL_Rect *dstrect);

	// Whether blit uses its own blend loop for this pair of surfaces.
	static bool handles(const SDL_Surface *src, const SDL_Surface *dst);
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_BLITTER_H
