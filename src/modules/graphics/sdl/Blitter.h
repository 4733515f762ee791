#ifndef KIVO_GRAPHICS_SDL_BLITTER_H
#define KIVO_GRAPHICS_SDL_BLITTER_H

#include <SDL.h>

#include <cstddef>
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
// The same value is (d * (256 - a) + s * a + 255) >> 8, never below 0 nor
// above 65535. A source drawn often is best given a Prepared form, which
// holds s * a + 255 and 256 - a for each pixel, worked out once.
//
// A colour key on such a source changes nothing, as in SDL's per-pixel
// blend (SDL_gfx's transformed copies carry one). A source that SDL would
// run-length encode (one asking for it without a colour key) is blended by
// SDL's encoded path with coarser alpha, so it stays with SDL, as does any
// other pairing of surfaces: those are handed to SDL_UpperBlit unchanged.
class Blitter
{
public:
	// A source surface's pixels in the form the blend reads fastest, made
	// once and kept beside the surface. Each row is cut into runs: clear
	// pixels belong to none and are never visited; an opaque pixel whose
	// result cannot depend on the destination is kept as its RGB565 value,
	// and runs of at least MIN_COPY_RUN of them are copied without blending;
	// every other pixel is kept as its three channels' s * a + 255, cut to
	// what the 5- and 6-bit results need, and 256 - a, so its blend takes
	// two 32-bit multiplications and no division.
	//
	// Memory: 7 bytes per blended pixel, 2 per copied pixel, none for a
	// clear one, plus 6 bytes per run and 12 per row. A run after a clear
	// pixel or a copied run pays for itself, so the whole form takes at most
	// 7 bytes per pixel, 18 per row and 12 more (a 512x512 picture at most
	// 1.76 MiB beyond its surface of 1 MiB).
	class Prepared
	{
	public:
		// Holds nothing: blits given it take the plain path.
		Prepared();
		// The form of src as it is now: nothing for a source the blend
		// loops do not take, or when memory runs short (blits then take the
		// plain path, which gives the same pixels). Never throws.
		explicit Prepared(const SDL_Surface *src);

		// What Prepared(src) would hold, in bytes, without making it.
		static size_t bytesFor(const SDL_Surface *src);

		// The bytes it holds.
		size_t getBytes() const;
		bool isEmpty() const;
		// Whether it was made of a surface of src's size.
		bool fits(const SDL_Surface *src) const;

	private:
		friend class Blitter;

		// Columns begin to end (exclusive) of one row, all of one kind.
		struct Run
		{
			uint16_t begin, end;
			bool copied;
		};

		// Where a row's runs and pixels start; rows has one more entry, past
		// the last row, so that each row's runs end where the next row's
		// begin.
		struct Row
		{
			uint32_t firstRun, firstBlended, firstCopied;
		};

		template <typename Layout>
		void build(const SDL_Surface *src);

		// Blends the w x h block at (srcx, srcy) of the source onto dst,
		// which points at the block's first destination pixel.
		void blend(int srcx, int srcy, int w, int h, uint8_t *dst, int dstPitch) const;
		// blend, with each run cut to the block's columns when Clipped.
		template <bool Clipped>
		void blendRows(int srcx, int srcy, int w, int h, uint8_t *dst, int dstPitch) const;

		int width, height;
		std::vector<Row> rows;
		std::vector<Run> runs;
		// Blended pixels, one entry each, run after run: red's prepared value
		// in the upper half, blue's in the lower; green's; 256 - alpha.
		std::vector<uint32_t> redBlue;
		std::vector<uint16_t> green;
		std::vector<uint8_t> inverseAlpha;
		// Copied pixels as RGB565.
		std::vector<uint16_t> copied;
	};

	// Opaque pixels copied as they are only in runs at least this long;
	// shorter ones are blended (with 256 - a = 1, which gives the same
	// pixel), since switching runs costs more than the blend they save.
	static const int MIN_COPY_RUN = 4;

	// SDL_UpperBlit's contract: srcrect null means the whole source, dstrect
	// null means the destination's corner; the source rectangle is clipped to
	// the source, the destination to its clip rectangle, and dstrect receives
	// the rectangle actually drawn (w and h 0 when nothing is). Returns 0, or
	// -1 with SDL's error set.
	//
	// prepared, when given, is Prepared(src) for src as it is now; its runs
	// are blended in place of src's pixels, which gives the same result.
	// An empty one, or one made of a surface of another size, is not used.
	static int blit(
		SDL_Surface *src, SDL_Rect *srcrect, SDL_Surface *dst, SDL_Rect *dstrect, const Prepared *prepared = nullptr);

	// Whether blit uses its own blend loop for this pair of surfaces.
	static bool handles(const SDL_Surface *src, const SDL_Surface *dst);
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_BLITTER_H
