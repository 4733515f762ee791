/*
 * Defines six enumerations of drawing options and a two-way translation between their values and
 * names. The getConstant overloads differ only in parameter types, so the type of the variable a
 * caller passes decides which enumeration is searched. Behind each pair stands a private map,
 * built from an entry table in the source file. All of this is static, so a lookup needs no
 * Graphics object.
 */
#ifndef KIVO_GRAPHICS_GRAPHICS_H
#define KIVO_GRAPHICS_GRAPHICS_H

#include "common/Module.h"
#include "common/StringMap.h"

namespace kivo
{
namespace graphics
{

// The graphics module: the screen and everything drawn on it. Owns the
// graphics enumerations and their names.
class Graphics : public Module
{
public:
	enum DrawMode
	{
		// Zero is set apart from the real modes, so a zeroed variable never passes for one of
		// them; the other enumerations do the same.
		DRAW_INVALID = 0,
		DRAW_LINE,
		DRAW_FILL,
		// One past the last mode, here 3, and an argument of DrawModeMap below. A new mode goes
		// above it, and needs a row in drawModeEntries to get a name.
		DRAW_MAX_ENUM
	};

	enum AlignMode
	{
		ALIGN_INVALID = 0,
		ALIGN_LEFT,
		ALIGN_CENTER,
		ALIGN_RIGHT,
		ALIGN_MAX_ENUM
	};

	enum BlendMode
	{
		BLEND_INVALID = 0,
		BLEND_ALPHA,
		BLEND_ADDITIVE,
		BLEND_SUBTRACTIVE,
		BLEND_MULTIPLICATIVE,
		BLEND_MAX_ENUM
	};

	enum ColorMode
	{
		COLOR_INVALID = 0,
		COLOR_MODULATE,
		COLOR_REPLACE,
		COLOR_MAX_ENUM
	};

	enum LineStyle
	{
		LINE_INVALID = 0,
		LINE_ROUGH,
		LINE_SMOOTH,
		LINE_MAX_ENUM
	};

	enum PointStyle
	{
		POINT_INVALID = 0,
		POINT_ROUGH,
		POINT_SMOOTH,
		POINT_MAX_ENUM
	};

	virtual ~Graphics() {}

	static bool getConstant(const char *in, DrawMode &out);
	static bool getConstant(DrawMode in, const char *&out);
	static bool getConstant(const char *in, AlignMode &out);
	static bool getConstant(AlignMode in, const char *&out);
	static bool getConstant(const char *in, BlendMode &out);
	static bool getConstant(BlendMode in, const char *&out);
	static bool getConstant(const char *in, ColorMode &out);
	static bool getConstant(ColorMode in, const char *&out);
	static bool getConstant(const char *in, LineStyle &out);
	static bool getConstant(LineStyle in, const char *&out);
	static bool getConstant(const char *in, PointStyle &out);
	static bool getConstant(PointStyle in, const char *&out);

private:
	typedef StringMap<DrawMode, DRAW_MAX_ENUM> DrawModeMap;
	// Left without a length, so a row added to the definition needs no change here.
	static const DrawModeMap::Entry drawModeEntries[];
	static const DrawModeMap drawModes;

	typedef StringMap<AlignMode, ALIGN_MAX_ENUM> AlignModeMap;
	static const AlignModeMap::Entry alignModeEntries[];
	static const AlignModeMap alignModes;

	typedef StringMap<BlendMode, BLEND_MAX_ENUM> BlendModeMap;
	static const BlendModeMap::Entry blendModeEntries[];
	static const BlendModeMap blendModes;

	typedef StringMap<ColorMode, COLOR_MAX_ENUM> ColorModeMap;
	static const ColorModeMap::Entry colorModeEntries[];
	static const ColorModeMap colorModes;

	typedef StringMap<LineStyle, LINE_MAX_ENUM> LineStyleMap;
	static const LineStyleMap::Entry lineStyleEntries[];
	static const LineStyleMap lineStyles;

	typedef StringMap<PointStyle, POINT_MAX_ENUM> PointStyleMap;
	static const PointStyleMap::Entry pointStyleEntries[];
	static const PointStyleMap pointStyles;
};

} // graphics
} // kivo

#endif // KIVO_GRAPHICS_GRAPHICS_H
