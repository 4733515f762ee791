#ifndef KIVO_GRAPHICS_SDL_FRAME_COST_H
#define KIVO_GRAPHICS_SDL_FRAME_COST_H

// What a frame costs on the handheld (a 533 MHz ARM926, armel build), worked
// out from the engine's own counts of the frame's work: each count times the
// instructions one unit of it takes there, plus a fixed cost per frame. The
// costs are measured on the armel build under qemu by bench/frame_cost.sh
// (bench/frame_cost_game draws one kind of work at a time, and the script
// fits these costs to the counted instructions); docs/workbench.md holds the
// check against every example.

#include "common/FrameCounts.h"

namespace kivo
{
namespace graphics
{
namespace sdl
{

// The instructions one unit of each count takes on the handheld.
struct FrameCost
{
	double frame;
	double luaInstruction;
	double objectCheck;
	double draw;
	double blit;
	double run;
	double blendedPixel;
	double copiedPixel;
	double filledPixel;
	double glyph;
	double shape;
	double shapePixel;
	double transformedPixel;
	double imagePixel;
	double step;
	double bodyStep;
	double contactStep;
	double jointStep;
};

// The costs measured for the armel build.
extern const FrameCost HANDHELD_COST;

// The instructions the counted work takes on the handheld.
double estimateInstructions(const FrameCounts &counts, const FrameCost &cost = HANDHELD_COST);

// The handheld's clock, in instructions per millisecond at the ARM926's
// best of one instruction a cycle: the estimate is a lower bound in time.
const double HANDHELD_INSTRUCTIONS_PER_MS = 533e3;

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_FRAME_COST_H
