#include "modules/graphics/sdl/Font.h"

#include "common/FrameCounts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kivo
{
namespace graphics
{
namespace sdl
{

static const float DEFAULT_LINE_HEIGHT = 1.25f;

static inline unsigned char code(char c)
{
	return (unsigned char) c;
}

Font::Font(font::FontData *data)
	: height(data->getHeight())
	, lineHeight(DEFAULT_LINE_HEIGHT)
	, spacing(1.0f)
	, glyphs()
{
	try
	{
		for (int i = 0; i < GLYPH_COUNT; i++)
		{
			font::GlyphData *glyphData = data->getGlyphData((unsigned short) i);
			glyphs[i] = new Glyph(glyphData);
			glyphs[i]->load();
			advance[i] = glyphData->getAdvance();
			bearingX[i] = glyphData->getBearingX();
			// Image-font glyphs carry no bearings: they are as tall as the
			// line and stand on its baseline, so their top is the line's top.
			bool imageGlyph = glyphData->getFormat() == font::GlyphData::FORMAT_RGBA;
			bearingY[i] = imageGlyph ? height : glyphData->getBearingY();
		}
	}
	catch (...)
	{
		for (Glyph *glyph : glyphs)
		{
			if (glyph != nullptr)
				glyph->release();
		}
		throw;
	}
}

Font::~Font()
{
	for (Glyph *glyph : glyphs)
		glyph->release();
}

float Font::getHeight() const
{
	return (float) height / lineHeight;
}

float Font::getLineHeight() const
{
	return lineHeight;
}

void Font::setLineHeight(float height)
{
	lineHeight = height;
}

float Font::getSpacing() const
{
	return spacing;
}

void Font::setSpacing(float spacing)
{
	this->spacing = spacing;
}

int Font::getWidth(char c) const
{
	return advance[code(c)];
}

int Font::advancePen(int pen, unsigned char c) const
{
	return (int) ((float) pen + (float) advance[c] * spacing);
}

int Font::getWidth(const std::string &s) const
{
	int width = 0;
	for (char c : s)
		width = advancePen(width, code(c));
	return width;
}

int Font::getWidth(const char *s) const
{
	int width = 0;
	for (; *s != 0; s++)
		width = advancePen(width, code(*s));
	return width;
}

int Font::getWidth(const char *begin, const char *end) const
{
	int width = 0;
	for (; begin != end; begin++)
		width = advancePen(width, code(*begin));
	return width;
}

int Font::getWrap(const std::string &s, float wrap, int *lines) const
{
	return getWrap(s.data(), s.data() + s.size(), wrap, lines);
}

int Font::getWrap(const char *s, float wrap, int *lines) const
{
	return getWrap(s, s + strlen(s), wrap, lines);
}

// The line being measured is always [line, c) of the text, and space the
// last space in it (or null), so no step looks back along the line: a long
// word costs no more per character than a short one.
int Font::getWrap(const char *begin, const char *end, float wrap, int *lines) const
{
	if (begin == end)
		return 0;

	int widest = 0;
	int count = 1;
	int width = 0;
	const char *line = begin;
	const char *space = nullptr;
	for (const char *c = begin; c != end; c++)
	{
		// The width tested is the line's before c is added.
		if (space != nullptr && (float) width > wrap)
		{
			widest = std::max(widest, getWidth(line, space));
			line = space + 1;
			space = nullptr;
			width = getWidth(line, c);
			count++;
		}
		width = advancePen(width, code(*c));
		if (*c == ' ')
			space = c;
	}
	widest = std::max(widest, width);
	if (lines != nullptr)
		*lines = count;
	return widest;
}

void Font::print(const std::string &s, float x, float y) const
{
	if (s.empty())
		return;
	FrameCounts &counts = frameCounts();
	counts.draws++;
	counts.glyphs += s.size();

	// The first glyph's left bearing is cancelled, so its bitmap starts at x.
	// The top of every glyph lands at y + height - bearing y: the baseline
	// is at y + height.
	int pen = -bearingX[code(s[0])];
	for (char c : s)
	{
		unsigned char g = code(c);
		glyphs[g]->draw((float) (pen + bearingX[g]) + x, (float) (height - bearingY[g]) + y, 0, 1, 1, 0, 0);
		pen = advancePen(pen, g);
	}
}

void Font::print(const std::string &s, float x, float y, float, float, float) const
{
	print(s, x, y);
}

void Font::printLines(const char *s, float x, float y) const
{
	const char *feed = strchr(s, '\n');
	if (feed == nullptr)
	{
		print(s, x, y);
		return;
	}

	int lineNumber = 0;
	const char *start = s;
	for (; feed != nullptr; feed = strchr(start, '\n'))
	{
		print(std::string(start, feed), x, y + (float) lineNumber * getHeight() * getLineHeight());
		lineNumber++;
		start = feed + 1;
	}
	if (*start != 0)
		print(start, x, y + (float) lineNumber * getHeight() * getLineHeight());
}

void Font::printAligned(
	const std::string &line, float x, float y, float wrap, Graphics::AlignMode align, float lineNumber) const
{
	float width = (float) getWidth(line);
	float dy = getHeight() * lineNumber * getLineHeight();
	switch (align)
	{
	case Graphics::ALIGN_CENTER:
		print(line, (float) std::ceil((double) (x + (wrap - width) / 2)), (float) std::ceil((double) (y + dy)));
		break;
	case Graphics::ALIGN_RIGHT:
		print(line, x + (wrap - width), y + dy);
		break;
	default:
		print(line, x, y + dy);
		break;
	}
}

// As in getWrap, the line is [line, c) of the text and space its last
// space, so the work per character does not grow with the line.
void Font::printf(const char *s, float x, float y, float wrap, Graphics::AlignMode align) const
{
	const char *line = s;
	const char *space = nullptr;
	float lineWidth = 0;
	float lineNumber = 0;
	const char *c = s;
	for (; *c != 0; c++)
	{
		if (*c == '\n')
		{
			printAligned(std::string(line, c), x, y, wrap, align, lineNumber);
			line = c + 1;
			space = nullptr;
			lineWidth = 0;
			lineNumber++;
			continue;
		}

		// The line is broken at its last space once c takes it past wrap;
		// the part after that space starts the next line, whose width then
		// does not count c yet.
		lineWidth += (float) getWidth(*c);
		if (space != nullptr && lineWidth > wrap)
		{
			printAligned(std::string(line, space), x, y, wrap, align, lineNumber);
			line = space + 1;
			space = nullptr;
			lineWidth = (float) getWidth(line, c);
			lineNumber++;
		}
		if (*c == ' ')
			space = c;
	}
	if (c != line)
		printAligned(std::string(line, c), x, y, wrap, align, lineNumber);
}

} // sdl
} // graphics
} // kivo
