#include "modules/graphics/sdl/FrameCost.h"

namespace kivo
{
namespace graphics
{
namespace sdl
{

// Fitted by bench/frame_cost.sh fit (docs/workbench.md tells how). Each
// cost takes in what goes with its work in a game's frame: a draw's Lua
// call and placement, a glyph's blit, a contact's share of the solver's
// iterations. Blits are taken in by the draws and glyphs they come with;
// a run's cost is that of starting a row's stretch of one kind (a copy's
// call, a blend loop's set-up).
const FrameCost HANDHELD_COST = {
	/* frame */ 38140,
	/* luaInstruction */ 115.2,
	/* objectCheck */ 94.53,
	/* draw */ 2377,
	/* blit */ 0,
	/* run */ 43.15,
	/* blendedPixel */ 18.1,
	/* copiedPixel */ 1.657,
	/* filledPixel */ 1,
	/* glyph */ 1324,
	/* shape */ 1958,
	/* shapePixel */ 42.08,
	/* transformedPixel */ 96.36,
	/* imagePixel */ 76,
	/* step */ 2989,
	/* bodyStep */ 8707,
	/* contactStep */ 112400,
	/* jointStep */ 40070,
};

double estimateInstructions(const FrameCounts &c, const FrameCost &k)
{
	return k.frame + k.luaInstruction * (double) c.luaInstructions + k.objectCheck * (double) c.objectChecks
		+ k.draw * (double) c.draws + k.blit * (double) c.blits + k.run * (double) c.runs
		+ k.blendedPixel * (double) c.blendedPixels + k.copiedPixel * (double) c.copiedPixels
		+ k.filledPixel * (double) c.filledPixels + k.glyph * (double) c.glyphs + k.shape * (double) c.shapes
		+ k.shapePixel * (double) c.shapePixels + k.transformedPixel * (double) c.transformedPixels
		+ k.imagePixel * (double) c.imagePixels + k.step * (double) c.steps + k.bodyStep * (double) c.bodySteps
		+ k.contactStep * (double) c.contactSteps + k.jointStep * (double) c.jointSteps;
}

} // sdl
} // graphics
} // kivo
