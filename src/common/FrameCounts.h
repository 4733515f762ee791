#ifndef KIVO_COMMON_FRAME_COUNTS_H
#define KIVO_COMMON_FRAME_COUNTS_H

// The engine's own count of the work it does, kept per thread and read on
// the main thread once a frame by the stats overlay, which turns the counts
// into the time the frame would take on the handheld (see
// modules/graphics/sdl/FrameCost.h). Counting is an addition where the work
// is done, always on: cheap next to the work counted, and free of locks,
// since every thread counts into its own record.

#include <cstdint>

namespace kivo
{

struct FrameCounts
{
	// Lua virtual machine instructions, counted by the overlay's count hook
	// on the main Lua state while the overlay or the stats file is on.
	uint64_t luaInstructions;
	// Engine objects checked as the arguments of Lua-facing functions: one
	// or more for each call of an object's method.
	uint64_t objectChecks;
	// Images, quads, texts and shapes drawn: the draw calls.
	uint64_t draws;
	// Surface blits (each glyph is one), the runs of pixels of one kind they
	// are cut into (blended or copied; each row is one at least), and the
	// pixels they blend and copy.
	uint64_t blits;
	uint64_t runs;
	uint64_t blendedPixels;
	uint64_t copiedPixels;
	// Pixels filled in one colour without blending (clear, opaque boxes).
	uint64_t filledPixels;
	// Glyphs drawn.
	uint64_t glyphs;
	// Shapes drawn by SDL_gfx, and the pixels they cover (an estimate from
	// their size).
	uint64_t shapes;
	uint64_t shapePixels;
	// Pixels of turned or scaled copies made (not those taken from the cache).
	uint64_t transformedPixels;
	// Pixels of images made from image data.
	uint64_t imagePixels;
	// Physics steps, and the moving bodies, touching contacts and joints of
	// the worlds stepped.
	uint64_t steps;
	uint64_t bodySteps;
	uint64_t contactSteps;
	uint64_t jointSteps;
};

// The calling thread's counts.
inline FrameCounts &frameCounts()
{
	static thread_local FrameCounts counts;
	return counts;
}

} // kivo

#endif // KIVO_COMMON_FRAME_COUNTS_H
