#include "modules/graphics/sdl/Blitter.h"

#include "common/FrameCounts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace kivo
{
namespace graphics
{
namespace sdl
{

namespace
{

// A source without a prepared form is blended straight from its pixels, on
// three 16-bit lanes of one 64-bit word: blue at bit 0, green at bit 22, red
// at bit 43. The gaps between them let a multiplication spread a pixel into
// the lanes and another gather the results back, with no copy of a field
// landing on another.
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
	return (uint16_t) ((((p >> (Layout::R + 3)) & 0x1F) << 11) | (((p >> (Layout::G + 2)) & 0x3F) << 5)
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

// Blends a w x h block, src and dst pointing at its first pixels.
template <typename Layout>
void blendRows(const uint8_t *src, int srcPitch, uint8_t *dst, int dstPitch, int w, int h)
{
	for (; h > 0; h--, src += srcPitch, dst += dstPitch)
		blendRow<Layout>(reinterpret_cast<const uint32_t *>(src), reinterpret_cast<uint16_t *>(dst), w);
}

// The prepared form of a pixel of alpha a (1 to 255) and 8-bit level s, for
// a channel cut to 8 - loss bits, keeps (s * a + 255) >> loss. With the
// destination level D (d = D << loss) SDL's result cut to the channel is
//     (D * (256 - a) * 2^loss + s * a + 255) >> (8 + loss)
//   = (D * (256 - a) + ((s * a + 255) >> loss)) >> 8,
// since the first term is a multiple of 2^loss, so the bits cut from the
// prepared value could never carry into the result. The sum stays below
// 2^13 for the 5-bit channels and 2^14 for green, which lets red and blue
// share one 32-bit multiplication: red at bit 16, blue at bit 0.
const uint32_t RED_BLUE_LANES = 0x001F001F;

// The results sit 8 bits above their lanes: red at bits 24-28 and blue at
// 8-12 of one sum, green at 8-13 of the other. Adding a copy of red and blue
// shifted up by 5 puts blue at 13-17 with red still alone at 24-28, so one
// shift by 13 brings both to their RGB565 places; what lands above bit 15
// is cut off with the 16-bit result.
const uint32_t RED_BLUE_RESULTS = 0x1F001F00;

inline uint16_t blendPrepared(uint32_t redBlue, uint32_t green, uint32_t inverseAlpha, uint32_t q)
{
	uint32_t rb = (((q | (q << 5)) & RED_BLUE_LANES) * inverseAlpha + redBlue) & RED_BLUE_RESULTS;
	uint32_t g = ((q >> 5) & 0x3F) * inverseAlpha + green;
	return (uint16_t) (((rb + (rb << 5)) >> 13) | ((g >> 3) & 0x07E0));
}

inline void blendPreparedRun(
	const uint32_t *redBlue, const uint16_t *green, const uint8_t *inverseAlpha, uint16_t *d, int n)
{
	for (int x = 0; x < n; x++)
		d[x] = blendPrepared(redBlue[x], green[x], inverseAlpha[x], d[x]);
}

// What a source pixel needs of the blend.
enum Kind
{
	CLEAR,
	COPIED,
	BLENDED
};

template <typename Layout>
inline Kind kindOf(uint32_t p)
{
	uint32_t a = (p >> Layout::A) & 0xFF;
	if (a == 0)
		return CLEAR;
	if (a == 255 && opaqueIgnoresDestination<Layout>(p))
		return COPIED;
	return BLENDED;
}

// Calls emit(kind, begin, end) for each run of the w pixels of row, left to
// right: the longest stretches of one kind, clear ones left out, with copied
// stretches shorter than MIN_COPY_RUN blended along with their neighbours.
template <typename Layout, typename Emit>
void forEachRun(const uint32_t *row, int w, Emit emit)
{
	Kind pending = CLEAR;
	int pendingBegin = 0;
	for (int x = 0; x < w;)
	{
		Kind kind = kindOf<Layout>(row[x]);
		int end = x + 1;
		while (end < w && kindOf<Layout>(row[end]) == kind)
			end++;
		if (kind == COPIED && end - x < Blitter::MIN_COPY_RUN)
			kind = BLENDED;
		if (kind != pending)
		{
			if (pending != CLEAR)
				emit(pending, pendingBegin, x);
			pending = kind;
			pendingBegin = x;
		}
		x = end;
	}
	if (pending != CLEAR)
		emit(pending, pendingBegin, w);
}

const uint32_t *rowOf(const SDL_Surface *src, int y)
{
	return reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(src->pixels) + (size_t) y * src->pitch);
}

// How many runs, blended pixels and copied pixels the prepared form of src
// holds.
struct Counts
{
	size_t runs, blended, copied;
};

template <typename Layout>
Counts countRuns(const SDL_Surface *src)
{
	Counts counts = {0, 0, 0};
	for (int y = 0; y < src->h; y++)
		forEachRun<Layout>(rowOf(src, y), src->w, [&counts](Kind kind, int begin, int end) {
			counts.runs++;
			(kind == COPIED ? counts.copied : counts.blended) += (size_t) (end - begin);
		});
	return counts;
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

bool isPreparable(const SDL_Surface *src)
{
	return src != nullptr && src->format->BytesPerPixel == 4
		&& (isImageLayout(src->format) || isGlyphLayout(src->format)) && src->w <= UINT16_MAX && !SDL_MUSTLOCK(src);
}

} // anonymous namespace

Blitter::Prepared::Prepared()
	: width(0)
	, height(0)
{
}

Blitter::Prepared::Prepared(const SDL_Surface *src)
	: Prepared()
{
	if (!isPreparable(src))
		return;
	try
	{
		if (isImageLayout(src->format))
			build<ImageLayout>(src);
		else
			build<GlyphLayout>(src);
	}
	catch (const std::bad_alloc &)
	{
		*this = Prepared();
	}
}

template <typename Layout>
void Blitter::Prepared::build(const SDL_Surface *src)
{
	// Every vector gets exactly the room it needs, so getBytes is what the
	// form costs.
	Counts counts = countRuns<Layout>(src);
	rows.reserve((size_t) src->h + 1);
	runs.reserve(counts.runs);
	redBlue.reserve(counts.blended);
	green.reserve(counts.blended);
	inverseAlpha.reserve(counts.blended);
	copied.reserve(counts.copied);
	for (int y = 0; y < src->h; y++)
	{
		rows.push_back(Row{(uint32_t) runs.size(), (uint32_t) redBlue.size(), (uint32_t) copied.size()});
		const uint32_t *row = rowOf(src, y);
		forEachRun<Layout>(row, src->w, [this, row](Kind kind, int begin, int end) {
			runs.push_back(Run{(uint16_t) begin, (uint16_t) end, kind == COPIED});
			for (int x = begin; x < end; x++)
			{
				uint32_t p = row[x];
				if (kind == COPIED)
				{
					copied.push_back(convertPixel<Layout>(p));
					continue;
				}
				uint32_t a = (p >> Layout::A) & 0xFF;
				uint32_t r = (p >> Layout::R) & 0xFF, g = (p >> Layout::G) & 0xFF, b = (p >> Layout::B) & 0xFF;
				redBlue.push_back(((r * a + 255) >> 3) << 16 | ((b * a + 255) >> 3));
				green.push_back((uint16_t) ((g * a + 255) >> 2));
				inverseAlpha.push_back((uint8_t) (256 - a));
			}
		});
	}
	rows.push_back(Row{(uint32_t) runs.size(), (uint32_t) redBlue.size(), (uint32_t) copied.size()});
	width = src->w;
	height = src->h;
}

size_t Blitter::Prepared::bytesFor(const SDL_Surface *src)
{
	if (!isPreparable(src))
		return 0;
	Counts counts = isImageLayout(src->format) ? countRuns<ImageLayout>(src) : countRuns<GlyphLayout>(src);
	return ((size_t) src->h + 1) * sizeof(Row) + counts.runs * sizeof(Run)
		+ counts.blended * (sizeof(uint32_t) + sizeof(uint16_t) + sizeof(uint8_t)) + counts.copied * sizeof(uint16_t);
}

size_t Blitter::Prepared::getBytes() const
{
	return rows.capacity() * sizeof(Row) + runs.capacity() * sizeof(Run) + redBlue.capacity() * sizeof(uint32_t)
		+ green.capacity() * sizeof(uint16_t) + inverseAlpha.capacity() * sizeof(uint8_t)
		+ copied.capacity() * sizeof(uint16_t);
}

bool Blitter::Prepared::isEmpty() const
{
	return rows.empty();
}

bool Blitter::Prepared::fits(const SDL_Surface *src) const
{
	return !isEmpty() && src != nullptr && src->w == width && src->h == height;
}

template <bool Clipped>
void Blitter::Prepared::blendRows(int srcx, int srcy, int w, int h, uint8_t *dst, int dstPitch) const
{
	const int right = srcx + w;
	for (int y = srcy; y < srcy + h; y++, dst += dstPitch)
	{
		uint16_t *d = reinterpret_cast<uint16_t *>(dst);
		const Row &row = rows[(size_t) y];
		uint32_t blended = row.firstBlended, copiedAt = row.firstCopied;
		const Run *end = runs.data() + rows[(size_t) y + 1].firstRun;
		for (const Run *run = runs.data() + row.firstRun; run != end; run++)
		{
			int from = run->begin, to = run->end, length = to - from;
			uint32_t skip = 0;
			if (Clipped)
			{
				if (from >= right)
					break;
				from = std::max(from, srcx);
				to = std::min(to, right);
				skip = (uint32_t) (from - run->begin);
				from -= srcx;
				to -= srcx;
			}
			// Runs are never empty: only a cut one can be.
			if (!Clipped || from < to)
			{
				if (run->copied)
					memcpy(d + from, copied.data() + copiedAt + skip, (size_t) (to - from) * sizeof(uint16_t));
				else
				{
					uint32_t i = blended + skip;
					blendPreparedRun(
						redBlue.data() + i, green.data() + i, inverseAlpha.data() + i, d + from, to - from);
				}
			}
			(run->copied ? copiedAt : blended) += (uint32_t) length;
		}
	}
}

void Blitter::Prepared::blend(int srcx, int srcy, int w, int h, uint8_t *dst, int dstPitch) const
{
	// Whole rows, the usual case, need no cutting of their runs.
	if (srcx == 0 && w == width)
		blendRows<false>(srcx, srcy, w, h, dst, dstPitch);
	else
		blendRows<true>(srcx, srcy, w, h, dst, dstPitch);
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

int Blitter::blit(SDL_Surface *src, SDL_Rect *srcrect, SDL_Surface *dst, SDL_Rect *dstrect, const Prepared *prepared)
{
	if (!handles(src, dst) || src->locked || dst->locked)
	{
		SDL_Rect corner = {0, 0, 0, 0};
		SDL_Rect *drawn = dstrect != nullptr ? dstrect : &corner;
		int result = SDL_UpperBlit(src, srcrect, dst, drawn);
		FrameCounts &counts = frameCounts();
		counts.blits++;
		counts.runs += result == 0 ? drawn->h : 0;
		counts.copiedPixels += result == 0 ? (uint64_t) drawn->w * drawn->h : 0;
		return result;
	}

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

	uint8_t *d = static_cast<uint8_t *>(dst->pixels) + dstrect->y * dst->pitch + dstrect->x * 2;
	FrameCounts &counts = frameCounts();
	counts.blits++;
	if (prepared != nullptr && prepared->fits(src))
	{
		prepared->blend(srcx, srcy, w, h, d, dst->pitch);
		// A part of the source is taken to hold its share of the kinds.
		const uint64_t area = (uint64_t) w * h, whole = (uint64_t) src->w * src->h;
		counts.runs += std::max<uint64_t>(prepared->runs.size() * area / whole, (uint64_t) h);
		counts.blendedPixels += prepared->redBlue.size() * area / whole;
		counts.copiedPixels += prepared->copied.size() * area / whole;
	}
	else
	{
		counts.runs += (uint64_t) h;
		counts.blendedPixels += (uint64_t) w * h;
		const uint8_t *s = static_cast<const uint8_t *>(src->pixels) + srcy * src->pitch + srcx * 4;
		if (isImageLayout(src->format))
			blendRows<ImageLayout>(s, src->pitch, d, dst->pitch, w, h);
		else
			blendRows<GlyphLayout>(s, src->pitch, d, dst->pitch, w, h);
	}

	if (lockSrc)
		SDL_UnlockSurface(src);
	if (lockDst)
		SDL_UnlockSurface(dst);
	return 0;
}

} // sdl
} // graphics
} // kivo
