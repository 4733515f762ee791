#ifndef KIVO_GRAPHICS_SDL_FONT_H
#define KIVO_GRAPHICS_SDL_FONT_H

#include "common/Object.h"
#include "modules/font/FontData.h"
#include "modules/graphics/Graphics.h"
#include "modules/graphics/sdl/Glyph.h"

#include <string>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// A drawable font: one ready-made glyph surface for each of the 256 byte
// values, with their advances and bearings. Text is handled byte by byte and
// ends at its first zero byte. Text is never tinted by the drawing colour.
class Font : public Object
{
public:
	static const int GLYPH_COUNT = font::FontData::GLYPH_COUNT;

	// Makes and loads the glyphs of every code. The font does not keep data;
	// each glyph keeps its own glyph data. Text is drawn onto the screen as
	// it is when drawing, and nowhere while there is none.
	explicit Font(font::FontData *data);
	virtual ~Font();

	// The font height divided by the line height.
	float getHeight() const;
	float getLineHeight() const;
	void setLineHeight(float height);
	float getSpacing() const;
	void setSpacing(float spacing);

	// The advance of one character (spacing not applied).
	int getWidth(char c) const;
	// The sum of the advances, scaled by the spacing, truncated after each
	// character.
	int getWidth(const std::string &s) const;
	int getWidth(const char *s) const;

	// Breaks s at spaces once a line grows past wrap and returns the widest
	// line; stores the number of lines in lines (when given). Line feeds are
	// ordinary characters here. An empty s returns 0 and leaves lines alone.
	int getWrap(const std::string &s, float wrap, int *lines) const;
	int getWrap(const char *s, float wrap, int *lines) const;

	// Draws one line with the top of the text at y and the first glyph's
	// bitmap starting at x. Line feeds are drawn as glyph 10. The angle and
	// scales are accepted and ignored: text is always drawn upright.
	void print(const std::string &s, float x, float y) const;
	void print(const std::string &s, float x, float y, float angle, float sx, float sy) const;

	// Draws s line by line, breaking at every line feed; each line one font
	// height below the previous.
	void printLines(const char *s, float x, float y) const;

	// Draws s word-wrapped to wrap pixels and aligned within them: a line is
	// broken at its last space once it grows past wrap; a line without a
	// space is never broken. Line feeds always break.
	void printf(const char *s, float x, float y, float wrap, Graphics::AlignMode align) const;

private:
	// The pen position after c: the advance scaled by the spacing, truncated.
	int advancePen(int pen, unsigned char c) const;
	// getWidth and getWrap of the bytes from begin up to end.
	int getWidth(const char *begin, const char *end) const;
	int getWrap(const char *begin, const char *end, float wrap, int *lines) const;

	// Draws one line of printf, line number lineNumber, aligned.
	void printAligned(
		const std::string &line, float x, float y, float wrap, Graphics::AlignMode align, float lineNumber) const;

	int height;
	float lineHeight;
	float spacing;
	Glyph *glyphs[GLYPH_COUNT];
	int advance[GLYPH_COUNT];
	int bearingX[GLYPH_COUNT];
	int bearingY[GLYPH_COUNT];
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_FONT_H
