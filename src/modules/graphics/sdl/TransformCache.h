#ifndef KIVO_GRAPHICS_SDL_TRANSFORM_CACHE_H
#define KIVO_GRAPHICS_SDL_TRANSFORM_CACHE_H

#include "modules/graphics/sdl/Blitter.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// Keeps the rotated and scaled copies SDL_gfx makes of a surface, so drawing
// the same surface at the same angle and scale again is a lookup instead of
// a new copy. A copy is found only for the very arguments it was made with,
// so it holds exactly the pixels a new one would.
//
// The copies together stay within a byte budget: when a new copy does not
// fit, the least recently used ones go. A copy larger than the whole budget
// is handed out without being kept.
//
// Copies are found by the source surface's address. The source's pixels must
// not change while copies of it are kept, and drop() must be called before
// the source is freed, since a new surface may later get the same address.
//
// Safe to use from several threads: every operation holds the cache's lock.
// Images are drawn on one thread but may be released on any, and a release
// drops the image's copies.
class TransformCache
{
public:
	static const size_t DEFAULT_BUDGET = 8 * 1024 * 1024;

	// A copy, owned, with its prepared form (Blitter::Prepared), made once
	// when the copy is made: the blend reads that, and skips a turned copy's
	// clear corners without reading them. The cosine and sine of the angle
	// it was turned by are worked out once too, for placing it on every draw.
	struct Copy
	{
		Copy(SDL_Surface *surface, double angle);
		~Copy();
		Copy(const Copy &) = delete;
		Copy &operator=(const Copy &) = delete;

		// Blitter::blit of the whole copy from its prepared form.
		int blit(SDL_Surface *dst, SDL_Rect *dstrect) const;

		SDL_Surface *const surface;
		const Blitter::Prepared prepared;
		const double cosine, sine;
	};

	explicit TransformCache(size_t budget = DEFAULT_BUDGET);

	// rotozoomSurfaceXY(source, angle, zoomx, zoomy) without smoothing, kept
	// or made now. The copy stays valid for as long as the caller holds it,
	// even when the cache lets go of it. Null when SDL_gfx cannot make it.
	std::shared_ptr<const Copy> get(SDL_Surface *source, double angle, double zoomx, double zoomy);

	// Forgets every copy made from source.
	void drop(const SDL_Surface *source);
	void clear();

	// What a copy counts against the budget: its pixel rows, the two spare
	// rows SDL_gfx allocates below them, its prepared form, and the
	// bookkeeping around it.
	static size_t sizeOf(const SDL_Surface *copy);

	size_t getBudget() const;
	size_t getBytes() const;
	size_t getCount() const;

private:
	struct Key
	{
		const SDL_Surface *source;
		// The arguments' bit patterns: a copy is reused only for identical
		// arguments.
		uint64_t angle, zoomx, zoomy;

		bool operator==(const Key &other) const;
	};

	struct KeyHash
	{
		size_t operator()(const Key &key) const;
	};

	struct Entry
	{
		Key key;
		std::shared_ptr<const Copy> copy;
		size_t bytes;
	};

	// Most recently used first.
	typedef std::list<Entry> Entries;

	// sizeOf(copy) for a copy whose prepared form holds preparedBytes.
	static size_t sizeOf(const SDL_Surface *copy, size_t preparedBytes);
	void evictUntilFits(size_t incoming);
	void erase(Entries::iterator entry);

	mutable std::mutex lock;
	size_t budget;
	size_t bytes;
	Entries entries;
	std::unordered_map<Key, Entries::iterator, KeyHash> index;
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_TRANSFORM_CACHE_H
