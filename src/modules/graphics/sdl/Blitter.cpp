#include "modules/graphics/sdl/Blitter.h"

#include <cstdint>

namespace kivo
{
namespace graphics
{
namespace sdl
{

namespace
{

// The blend works on three 16-bit lanes of one 64-bit word: blue at bit 0,
// green at bit 22, red at bit 43. The gaps between them let a multiplication
// spread a pixel into the lanes and another gather the results back, with no
// copy of a field landing on another.
const unsigned GREEN_LANE = 22, RED_LANE = 43;
const uint64_t LANE_BYTES = 0xFFull | (0xFFull << GREEN_LANE) | (0xFFull << RED_LANE);

// Where each 8-bit channel sits in a source pixel word, and how the three
// colour bytes move into their lanes.
struct ImageLayout
{
	static const unsigned R = 24, G = 16, B = 8, A = 0;

	// Blue, green, red sit at bits 0, 8, 16 of p >> 8; copies at 0 and 27
	// give blue and red their lanes, green is moved on its own.
	static uint64_t lanes(uint32_t p)
	{
		uint64_t rgb = p >> 8;
		return ((rgb * (1 + (1ull << 27))) & (0xFFull | (0xFFull << RED_LANE)))
			| ((uint64_t) (p & 0x00FF0000) << (GREEN_LANE - 16));
	}
};

struct GlyphLayout
{
	static const unsigned R = 0, G = 8, B = 16, A = 24;

	// Copies of red and green at 14 and 43 give green and red their lanes;
	// blue is moved on its own.
	static uint64_t lanes(uint32_t p)
	{
		uint64_t rg = p & 0xFFFF;
		return ((rg * ((1ull << 14) | (1ull << RED_LANE))) & ((0xFFull << GREEN_LANE) | (0xFFull << RED_LANE)))
			| ((p >> 16) & 0xFF);
	}
};

// Multiplying an RGB565 pixel by SPREAD puts copies of it at bits 3, 19 and
// 35; SPREAD_MASK keeps blue from the first (value B5 << 3 in lane 0), green
// from the second (G6 << 2) and red from the third (R5 << 3): each level
// widened to 8 bits by shifting, as SDL widens it.
const uint64_t SPREAD = (1ull << 3) | (1ull << 19) | (1ull << 35);
const uint64_t SPREAD_MASK = (0x1Full << 3) | (0x3Full << (GREEN_LANE + 2)) | (0x1Full << (RED_LANE + 3));
// A blended lane holds the 8-bit result shifted up by 8; its top 5 (or 6)
// bits are the RGB565 field. RESULT_MASK keeps those fields (bits 11-15,
// 32-37, 54-58); multiplying by GATHER adds copies shifted by 0, 16 and 32,
// which line the three fields up from bit GATHERED in RGB565 order, while
// every other copy stays below it without overlapping another.
const uint64_t RESULT_MASK = (0x1Full << 11) | (0x3Full << (GREEN_LANE + 10)) | (0x1Full << (RED_LANE + 11));
const uint64_t GATHER = 1ull | (1ull << 16) | (1ull << 32);
const unsigned GATHERED = 11 + 32;

// Blends one source pixel of alpha a (1 to 255) onto one RGB565 pixel q,
// with the rounding term 255 added in every lane. Every lane of the final sum
// lies in 0..65535, so the borrows that (s - d) causes between lanes cancel
// out again and each lane ends up exact.
template <typename Layout>
inline uint16_t blendPixel(uint32_t p, uint32_t a, uint32_t q)
{
	uint64_t s = Layout::lanes(p);
	uint64_t d = ((uint64_t) q * SPREAD) & SPREAD_MASK;
	uint64_t t = (d << 8) + (s - d) * a + LANE_BYTES;
	return (uint16_t) (((t & RESULT_MASK) * GATHER) >> GATHERED);
}

// For an opaque source pixel SDL's blend gives s + 1 where the destination
// level is above s, and s otherwise; cut to 5 or 6 bits, that differs from s
// alone only when the bits cut away are all ones. Pixels without such a
// channel are simply converted, without reading the destination.
template <typename Layout>
inline bool opaqueIgnoresDestination(uint32_t p)
{
	const uint32_t lowBits = (7u << Layout::R) | (3u << Layout::G) | (7u << Layout::B);
	const uint32_t one = (1u << Layout::R) | (1u << Layout::G) | (1u << Layout::B);
	const uint32_t carry = (8u << Layout::R) | (4u << Layout::G) | (8u << Layout::B);
	return (((p & lowBits) + one) & carry) == 0;
}

template <typename Layout>
inline uint16_t convertPixel(uint32_t p)
{
	return (uint16_t) ((((p >> (Layout::R + 3)) & 0x1F) << 11)
		| (((p >> (Layout::G + 2)) & 0x3F) << 5)
		| ((p >> (Layout::B + 3)) & 0x1F));
}

template <typename Layout>
inline void blendRow(const uint32_t *s, uint16_t *d, int w)
{
	for (int x = 0; x < w; x++)
	{
		uint32_t p = s[x];
		uint32_t a = (p >> Layout::A) & 0xFF;
		if (a == 0)
			continue;
		if (a == 255 && opaqueIgnoresDestination<Layout>(p))
			d[x] = convertPixel<Layout>(p);
		else
			d[x] = blendPixel<Layout>(p, a, d[x]);
	}
}

// A white source pixel (every colour level 255, as in every pixel of a
// TrueType glyph, whose coverage is its alpha) gives a result that depends
// on its alpha and the destination level alone: SDL's blend of 255 onto each
// 5-bit and each 6-bit level, for every alpha, worked out once: three small
// lookups in place of the multiplications, and no test for opaque pixels at
// antialiased edges. Clear pixels are still skipped before the lookup,
// which measured faster than looking up every pixel (alpha 0 gives the
// level back unchanged).
struct WhiteBlend
{
	uint8_t five[256][32];
	// Green, already in its place in an RGB565 pixel.
	uint16_t six[256][64];

	WhiteBlend()
	{
		for (int a = 0; a < 256; a++)
		{
			for (int level = 0; level < 32; level++)
				five[a][level] = (uint8_t) (blendWhite(level << 3, a) >> 3);
			for (int level = 0; level < 64; level++)
				six[a][level] = (uint16_t) ((blendWhite(level << 2, a) >> 2) << 5);
		}
	}

	static int blendWhite(int d, int a)
	{
		return d + (((255 - d) * a + 255) >> 8);
	}

	uint16_t blend(uint32_t a, uint32_t q) const
	{
		return (uint16_t) ((five[a][q >> 11] << 11) | six[a][(q >> 5) & 0x3F] | five[a][q & 0x1F]);
	}
};

const WhiteBlend &whiteBlend()
{
	static const WhiteBlend table;
	return table;
}

// The glyph layout's row: white pixels through the table, any other colour
// (an image font's) as in blendRow.
inline void blendGlyphRow(const uint32_t *s, uint16_t *d, int w, const WhiteBlend &white)
{
	for (int x = 0; x < w; x++)
	{
		uint32_t p = s[x];
		uint32_t a = p >> GlyphLayout::A;
		if (a == 0)
			continue;
		if ((p & 0x00FFFFFF) == 0x00FFFFFF)
			d[x] = white.blend(a, d[x]);
		else if (a == 255 && opaqueIgnoresDestination<GlyphLayout>(p))
			d[x] = convertPixel<GlyphLayout>(p);
		else
			d[x] = blendPixel<GlyphLayout>(p, a, d[x]);
	}
}

struct ImageRows
{
	void operator()(const uint32_t *s, uint16_t *d, int w) const
	{
		blendRow<ImageLayout>(s, d, w);
	}
};

struct GlyphRows
{
	const WhiteBlend &white;

	void operator()(const uint32_t *s, uint16_t *d, int w) const
	{
		blendGlyphRow(s, d, w, white);
	}
};

// Blends a w x h block, src and dst pointing at its first pixels; srcx is
// its first source column. With spans (those of the block's rows), each row
// only where its span meets the block.
template <typename Rows>
void blendRows(const Rows &blendRow, const uint8_t *src, int srcPitch, uint8_t *dst, int dstPitch, int w, int h,
	const Blitter::Span *spans, int srcx)
{
	for (; h > 0; h--, src += srcPitch, dst += dstPitch)
	{
		const uint32_t *s = reinterpret_cast<const uint32_t *>(src);
		uint16_t *d = reinterpret_cast<uint16_t *>(dst);
		if (spans == nullptr)
		{
			blendRow(s, d, w);
			continue;
		}
		int begin = spans->begin - srcx, end = spans->end - srcx;
		spans++;
		if (begin < 0)
			begin = 0;
		if (end > w)
			end = w;
		if (begin < end)
			blendRow(s + begin, d + begin, end - begin);
	}
}

bool hasMasks(const SDL_PixelFormat *f, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
	return f->Rmask == r && f->Gmask == g && f->Bmask == b && f->Amask == a;
}

bool isImageLayout(const SDL_PixelFormat *f)
{
	return hasMasks(f, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF);
}

bool isGlyphLayout(const SDL_PixelFormat *f)
{
	return hasMasks(f, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
}

} // anonymous namespace

Blitter::Spans Blitter::findSpans(const SDL_Surface *src)
{
	Spans spans;
	if (src == nullptr || !(src->format->BytesPerPixel == 4 && (isImageLayout(src->format) || isGlyphLayout(src->format))))
		return spans;
	if (src->w > UINT16_MAX || SDL_MUSTLOCK(src))
		return spans;
	const Uint32 alpha = src->format->Amask;
	spans.resize((size_t) src->h);
	for (int y = 0; y < src->h; y++)
	{
		const uint32_t *row = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(src->pixels) + y * src->pitch);
		int begin = 0, end = src->w;
		while (begin < end && (row[begin] & alpha) == 0)
			begin++;
		while (end > begin && (row[end - 1] & alpha) == 0)
			end--;
		spans[(size_t) y] = Span {(uint16_t) begin, (uint16_t) end};
	}
	return spans;
}

bool Blitter::handles(const SDL_Surface *src, const SDL_Surface *dst)
{
	if (src == nullptr || dst == nullptr)
		return false;
	const SDL_PixelFormat *sf = src->format;
	const SDL_PixelFormat *df = dst->format;
	if ((src->flags & SDL_SRCALPHA) == 0)
		return false;
	// SDL run-length encodes a per-pixel-alpha source that asks for it and
	// has no colour key, and blends it with its own coarser alpha; such a
	// source, and one already encoded, stays with SDL. A colour key alone
	// changes nothing: SDL's per-pixel blend ignores it, as these loops do.
	if ((src->flags & SDL_RLEACCEL) != 0)
		return false;
	if ((src->flags & (SDL_RLEACCELOK | SDL_SRCCOLORKEY)) == SDL_RLEACCELOK)
		return false;
	if (sf->BytesPerPixel != 4 || !(isImageLayout(sf) || isGlyphLayout(sf)))
		return false;
	return df->BytesPerPixel == 2 && hasMasks(df, 0xF800, 0x07E0, 0x001F, 0);
}

int Blitter::blit(SDL_Surface *src, SDL_Rect *srcrect, SDL_Surface *dst, SDL_Rect *dstrect, const Spans *spans)
{
	if (!handles(src, dst) || src->locked || dst->locked)
		return SDL_UpperBlit(src, srcrect, dst, dstrect);

	SDL_Rect corner = {0, 0, 0, 0};
	if (dstrect == nullptr)
		dstrect = &corner;

	// The clipping below follows SDL_UpperBlit step for step, down to the
	// 16-bit rectangle fields it updates on the way, so the same pixels are
	// touched for every rectangle and position.
	int srcx, srcy, w, h;
	if (srcrect != nullptr)
	{
		srcx = srcrect->x;
		w = srcrect->w;
		if (srcx < 0)
		{
			w += srcx;
			dstrect->x -= srcx;
			srcx = 0;
		}
		int maxw = src->w - srcx;
		if (maxw < w)
			w = maxw;

		srcy = srcrect->y;
		h = srcrect->h;
		if (srcy < 0)
		{
			h += srcy;
			dstrect->y -= srcy;
			srcy = 0;
		}
		int maxh = src->h - srcy;
		if (maxh < h)
			h = maxh;
	}
	else
	{
		srcx = srcy = 0;
		w = src->w;
		h = src->h;
	}

	const SDL_Rect &clip = dst->clip_rect;
	int dx = clip.x - dstrect->x;
	if (dx > 0)
	{
		w -= dx;
		dstrect->x += dx;
		srcx += dx;
	}
	dx = dstrect->x + w - clip.x - clip.w;
	if (dx > 0)
		w -= dx;

	int dy = clip.y - dstrect->y;
	if (dy > 0)
	{
		h -= dy;
		dstrect->y += dy;
		srcy += dy;
	}
	dy = dstrect->y + h - clip.y - clip.h;
	if (dy > 0)
		h -= dy;

	if (w <= 0 || h <= 0)
	{
		dstrect->w = dstrect->h = 0;
		return 0;
	}
	dstrect->w = (Uint16) w;
	dstrect->h = (Uint16) h;

	// Surfaces in video memory are reachable only while locked, as in SDL's
	// own software blit.
	bool lockDst = SDL_MUSTLOCK(dst);
	bool lockSrc = SDL_MUSTLOCK(src);
	if (lockDst && SDL_LockSurface(dst) < 0)
		return -1;
	if (lockSrc && SDL_LockSurface(src) < 0)
	{
		if (lockDst)
			SDL_UnlockSurface(dst);
		return -1;
	}

	const uint8_t *s = static_cast<const uint8_t *>(src->pixels) + srcy * src->pitch + srcx * 4;
	uint8_t *d = static_cast<uint8_t *>(dst->pixels) + dstrect->y * dst->pitch + dstrect->x * 2;
	const Span *rowSpans = spans != nullptr && spans->size() == (size_t) src->h ? spans->data() + srcy : nullptr;
	if (isImageLayout(src->format))
		blendRows(ImageRows(), s, src->pitch, d, dst->pitch, w, h, rowSpans, srcx);
	else
		blendRows(GlyphRows {whiteBlend()}, s, src->pitch, d, dst->pitch, w, h, rowSpans, srcx);

	if (lockSrc)
		SDL_UnlockSurface(src);
	if (lockDst)
		SDL_UnlockSurface(dst);
	return 0;
}

} // sdl
} // graphics
} // kivo
