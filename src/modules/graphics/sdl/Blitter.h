#ifndef KIVO_GRAPHICS_SDL_BLITTER_H
#define KIVO_GRAPHICS_SDL_BLITTER_H

#include <SDL.h>

#include <cstdint>
#include <vector>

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
// depend on the destination are converted without reading it. White pixels
// of the glyph layout (a TrueType glyph's, whose coverage is the alpha) are
// blended through a table of those results, made once.
//
// A colour key on such a source changes nothing, as in SDL's per-pixel
// blend (SDL_gfx's transformed copies carry one). A source that SDL would
// run-length encode (one asking for it without a colour key) is blended by
// SDL's encoded path with coarser alpha, so it stays with SDL, as does any
// other pairing of surfaces: those are handed to SDL_UpperBlit unchanged.
class Blitter
{
public:
	// The columns begin to end (exclusive) of one source row: every pixel of
	// the row outside them has alpha 0. An empty row has begin == end.
	struct Span
	{
		uint16_t begin, end;
	};
	typedef std::vector<Span> Spans;

	// The span of each row of src, for a source these loops handle (empty
	// for any other). Worth keeping with a surface that is drawn often and
	// is mostly clear around its picture, such as a turned copy, whose
	// bounding square is up to half empty.
	static Spans findSpans(const SDL_Surface *src);

	// SDL_UpperBlit's contract: srcrect null means the whole source, dstrect
	// null means the destination's corner; the source rectangle is clipped to
	// the source, the destination to its clip rectangle, and dstrect receives
	// the rectangle actually drawn (w and h 0 when nothing is). Returns 0, or
	// -1 with SDL's error set.
	//
	// spans, when given, are findSpans(src) for src as it is now: only the
	// pixels inside them are read, which gives the same pixels, since those
	// outside leave the destination alone. Spans that do not have one entry
	// per row of src are not used.
	static int blit(SDL_Surface *src, SDL_Rect *srcrect, SDL_Surface *dst, SDL_Rect *dstrect, const Spans *spans = nullptr);

	// Whether blit uses its own blend loop for this pair of surfaces.
	static bool handles(const SDL_Surface *src, const SDL_Surface *dst);
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_BLITTER_H
