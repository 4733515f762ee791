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
// iterations. Blits are taken in by the draws and glyphs they come with.
const FrameCost HANDHELD_COST = {
	/* frame */ 38100,
	/* luaInstruction */ 115.2,
	/* objectCheck */ 94.61,
	/* draw */ 2326,
	/* blit */ 0,
	/* run */ 0,
	/* blendedPixel */ 18.74,
	/* copiedPixel */ 17.69,
	/* filledPixel */ 0.999,
	/* glyph */ 1600,
	/* shape */ 1955,
	/* shapePixel */ 42.04,
	/* transformedPixel */ 99.36,
	/* imagePixel */ 76.83,
	/* step */ 3070,
	/* bodyStep */ 8701,
	/* contactStep */ 112400,
	/* jointStep */ 40060,
};

double estimateInstructions(const FrameCounts &c, const FrameCost &k)
{
	return k.frame + k.luaInstruction * (double) c.luaInstructions + k.objectCheck * (double) c.objectChecks
		+ k.draw * (double) c.draws + k.blit * (double) c.blits + k.run * (double) c.runs + k.blendedPixel * (double) c.blendedPixels
		+ k.copiedPixel * (double) c.copiedPixels + k.filledPixel * (double) c.filledPixels
		+ k.glyph * (double) c.glyphs + k.shape * (double) c.shapes + k.shapePixel * (double) c.shapePixels
		+ k.transformedPixel * (double) c.transformedPixels + k.imagePixel * (double) c.imagePixels
		+ k.step * (double) c.steps + k.bodyStep * (double) c.bodySteps + k.contactStep * (double) c.contactSteps
		+ k.jointStep * (double) c.jointSteps;
}

} // sdl
} // graphics
} // kivo
