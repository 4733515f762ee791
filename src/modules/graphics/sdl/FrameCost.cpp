#include "modules/graphics/sdl/FrameCost.h"

namespace kivo
{
namespace graphics
{
namespace sdl
{

// Fitted by bench/frame_cost.sh; see docs/workbench.md.
const FrameCost HANDHELD_COST = {
	/* frame */ 60000,
	/* luaInstruction */ 40,
	/* objectCheck */ 150,
	/* draw */ 1000,
	/* blit */ 500,
	/* blendedPixel */ 26,
	/* copiedPixel */ 2,
	/* filledPixel */ 0.6,
	/* glyph */ 300,
	/* shape */ 1000,
	/* shapePixel */ 10,
	/* transformedPixel */ 100,
	/* imagePixel */ 30,
	/* step */ 10000,
	/* bodyStep */ 20000,
	/* contactStep */ 20000,
	/* jointStep */ 10000,
};

double estimateInstructions(const FrameCounts &c, const FrameCost &k)
{
	return k.frame + k.luaInstruction * (double) c.luaInstructions + k.objectCheck * (double) c.objectChecks
		+ k.draw * (double) c.draws + k.blit * (double) c.blits + k.blendedPixel * (double) c.blendedPixels
		+ k.copiedPixel * (double) c.copiedPixels + k.filledPixel * (double) c.filledPixels
		+ k.glyph * (double) c.glyphs + k.shape * (double) c.shapes + k.shapePixel * (double) c.shapePixels
		+ k.transformedPixel * (double) c.transformedPixels + k.imagePixel * (double) c.imagePixels
		+ k.step * (double) c.steps + k.bodyStep * (double) c.bodySteps + k.contactStep * (double) c.contactSteps
		+ k.jointStep * (double) c.jointSteps;
}

} // sdl
} // graphics
} // kivo
