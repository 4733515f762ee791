#include "modules/graphics/sdl/TransformCache.h"

#include "common/FrameCounts.h"

#include <SDL_rotozoom.h>

#include <cmath>
#include <cstring>

namespace kivo
{
namespace graphics
{
namespace sdl
{

namespace
{

// SDL_gfx allocates this many rows beyond a copy's height.
const size_t SPARE_ROWS = 2;

// The surface record, its pixel format and blit map, the list and index
// nodes, and the allocator's headers on each: measured at a little under
// half a kilobyte per copy.
const size_t ENTRY_OVERHEAD = 512;

uint64_t bitsOf(double value)
{
	uint64_t bits;
	memcpy(&bits, &value, sizeof(bits));
	return bits;
}

} // anonymous namespace

bool TransformCache::Key::operator==(const Key &other) const
{
	return source == other.source && angle == other.angle && zoomx == other.zoomx && zoomy == other.zoomy;
}

size_t TransformCache::KeyHash::operator()(const Key &key) const
{
	// Fold the fields together with an odd multiplier so that keys differing
	// in any bit spread over the buckets.
	uint64_t h = (uint64_t) (uintptr_t) key.source;
	for (uint64_t field : {key.angle, key.zoomx, key.zoomy})
		h = (h ^ field) * 0x9E3779B97F4A7C15ull;
	return (size_t) (h ^ (h >> 32));
}

TransformCache::Copy::Copy(SDL_Surface *surface, double angle)
	: surface(surface)
	, prepared(surface)
	, cosine(std::cos(angle * (M_PI / 180.0)))
	, sine(std::sin(angle * (M_PI / 180.0)))
{
}

TransformCache::Copy::~Copy()
{
	SDL_FreeSurface(surface);
}

int TransformCache::Copy::blit(SDL_Surface *dst, SDL_Rect *dstrect) const
{
	return Blitter::blit(surface, nullptr, dst, dstrect, &prepared);
}

TransformCache::TransformCache(size_t budget)
	: budget(budget)
	, bytes(0)
{
}

std::shared_ptr<const TransformCache::Copy> TransformCache::get(
	SDL_Surface *source, double angle, double zoomx, double zoomy)
{
	Key key = {source, bitsOf(angle), bitsOf(zoomx), bitsOf(zoomy)};
	std::lock_guard<std::mutex> guard(lock);
	auto found = index.find(key);
	if (found != index.end())
	{
		entries.splice(entries.begin(), entries, found->second);
		return found->second->copy;
	}

	SDL_Surface *made = rotozoomSurfaceXY(source, angle, zoomx, zoomy, SMOOTHING_OFF);
	if (made == nullptr)
		return nullptr;
	frameCounts().transformedPixels += (uint64_t) made->w * made->h;
	std::shared_ptr<const Copy> copy;
	try
	{
		copy = std::make_shared<const Copy>(made, angle);
	}
	catch (...)
	{
		SDL_FreeSurface(made);
		throw;
	}

	// The copy's prepared form is already made: its size needs no second
	// look at the pixels.
	size_t size = sizeOf(made, copy->prepared.getBytes());
	if (size > budget)
		return copy;
	evictUntilFits(size);
	entries.push_front(Entry{key, copy, size});
	index.emplace(key, entries.begin());
	bytes += size;
	return copy;
}

void TransformCache::drop(const SDL_Surface *source)
{
	std::lock_guard<std::mutex> guard(lock);
	for (auto entry = entries.begin(); entry != entries.end();)
	{
		auto next = std::next(entry);
		if (entry->key.source == source)
			erase(entry);
		entry = next;
	}
}

void TransformCache::clear()
{
	std::lock_guard<std::mutex> guard(lock);
	index.clear();
	entries.clear();
	bytes = 0;
}

size_t TransformCache::sizeOf(const SDL_Surface *copy)
{
	return sizeOf(copy, Blitter::Prepared::bytesFor(copy));
}

size_t TransformCache::sizeOf(const SDL_Surface *copy, size_t preparedBytes)
{
	return (size_t) copy->pitch * ((size_t) copy->h + SPARE_ROWS) + preparedBytes + ENTRY_OVERHEAD;
}

size_t TransformCache::getBudget() const
{
	return budget;
}

size_t TransformCache::getBytes() const
{
	std::lock_guard<std::mutex> guard(lock);
	return bytes;
}

size_t TransformCache::getCount() const
{
	std::lock_guard<std::mutex> guard(lock);
	return entries.size();
}

void TransformCache::evictUntilFits(size_t incoming)
{
	while (!entries.empty() && bytes + incoming > budget)
		erase(std::prev(entries.end()));
}

void TransformCache::erase(Entries::iterator entry)
{
	bytes -= entry->bytes;
	index.erase(entry->key);
	entries.erase(entry);
}

} // sdl
} // graphics
} // kivo
