/*
 * Translates between the names scripts use for drawing options and the enumeration values behind
 * them. Each enumeration has a table of name and value rows, a map built from that table, and a
 * pair of getConstant overloads that ask the map. The argument types select the direction of find,
 * and its result goes back to the caller unchanged.
 */
#include "modules/graphics/Graphics.h"

namespace kivo
{
namespace graphics
{

// Stands above its map because statics in one file are initialised in order of definition, and the
// map's constructor takes this table.
const Graphics::DrawModeMap::Entry Graphics::drawModeEntries[] = {
	{"line", Graphics::DRAW_LINE},
	{"fill", Graphics::DRAW_FILL},
};

// sizeof counts bytes, not rows, and compiles only below the table's definition, since the header
// declares the array without a length.
const Graphics::DrawModeMap Graphics::drawModes(Graphics::drawModeEntries, sizeof(Graphics::drawModeEntries));

// Rows pair a name with a value explicitly, so their order is free: "right" is second here
// although ALIGN_RIGHT is 3.
const Graphics::AlignModeMap::Entry Graphics::alignModeEntries[] = {
	{"left", Graphics::ALIGN_LEFT},
	{"right", Graphics::ALIGN_RIGHT},
	{"center", Graphics::ALIGN_CENTER},
};

const Graphics::AlignModeMap Graphics::alignModes(Graphics::alignModeEntries, sizeof(Graphics::alignModeEntries));

const Graphics::BlendModeMap::Entry Graphics::blendModeEntries[] = {
	{"alpha", Graphics::BLEND_ALPHA},
	{"additive", Graphics::BLEND_ADDITIVE},
	{"subtractive", Graphics::BLEND_SUBTRACTIVE},
	{"multiplicative", Graphics::BLEND_MULTIPLICATIVE},
};

const Graphics::BlendModeMap Graphics::blendModes(Graphics::blendModeEntries, sizeof(Graphics::blendModeEntries));

const Graphics::ColorModeMap::Entry Graphics::colorModeEntries[] = {
	{"replace", Graphics::COLOR_REPLACE},
	{"modulate", Graphics::COLOR_MODULATE},
};

const Graphics::ColorModeMap Graphics::colorModes(Graphics::colorModeEntries, sizeof(Graphics::colorModeEntries));

const Graphics::LineStyleMap::Entry Graphics::lineStyleEntries[] = {
	{"smooth", Graphics::LINE_SMOOTH},
	{"rough", Graphics::LINE_ROUGH},
};

const Graphics::LineStyleMap Graphics::lineStyles(Graphics::lineStyleEntries, sizeof(Graphics::lineStyleEntries));

// Repeats the names of the line styles; separate maps let "smooth" mean LINE_SMOOTH there and
// POINT_SMOOTH here.
const Graphics::PointStyleMap::Entry Graphics::pointStyleEntries[] = {
	{"smooth", Graphics::POINT_SMOOTH},
	{"rough", Graphics::POINT_ROUGH},
};

const Graphics::PointStyleMap Graphics::pointStyles(Graphics::pointStyleEntries, sizeof(Graphics::pointStyleEntries));

bool Graphics::getConstant(const char *in, DrawMode &out)
{
	return drawModes.find(in, out);
}

bool Graphics::getConstant(DrawMode in, const char *&out)
{
	return drawModes.find(in, out);
}

bool Graphics::getConstant(const char *in, AlignMode &out)
{
	return alignModes.find(in, out);
}

bool Graphics::getConstant(AlignMode in, const char *&out)
{
	return alignModes.find(in, out);
}

bool Graphics::getConstant(const char *in, BlendMode &out)
{
	return blendModes.find(in, out);
}

bool Graphics::getConstant(BlendMode in, const char *&out)
{
	return blendModes.find(in, out);
}

bool Graphics::getConstant(const char *in, ColorMode &out)
{
	return colorModes.find(in, out);
}

bool Graphics::getConstant(ColorMode in, const char *&out)
{
	return colorModes.find(in, out);
}

bool Graphics::getConstant(const char *in, LineStyle &out)
{
	return lineStyles.find(in, out);
}

bool Graphics::getConstant(LineStyle in, const char *&out)
{
	return lineStyles.find(in, out);
}

bool Graphics::getConstant(const char *in, PointStyle &out)
{
	return pointStyles.find(in, out);
}

bool Graphics::getConstant(PointStyle in, const char *&out)
{
	return pointStyles.find(in, out);
}

} // graphics
} // kivo
