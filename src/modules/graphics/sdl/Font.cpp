#include "modules/graphics/sdl/Font.h"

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

int Font::getWrap(const std::string &s, float wrap, int *lines) const
{
	if (s.empty())
		return 0;

	int widest = 0;
	int count = 1;
	int width = 0;
	std::string line;
	for (char c : s)
	{
		// The width tested is the line's before c is added.
		size_t space = (float) width > wrap ? line.rfind(' ') : std::string::npos;
		if (space != std::string::npos)
		{
			widest = std::max(widest, getWidth(line.substr(0, space)));
			line.erase(0, space + 1);
			width = getWidth(line);
			count++;
		}
		width = advancePen(width, code(c));
		line += c;
	}
	widest = std::max(widest, width);
	if (lines != nullptr)
		*lines = count;
	return widest;
}

int Font::getWrap(const char *s, float wrap, int *lines) const
{
	return getWrap(std::string(s), wrap, lines);
}

void Font::print(const std::string &s, float x, float y) const
{
	if (s.empty())
		return;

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

void Font::printAligned(const std::string &line, float x, float y, float wrap, Graphics::AlignMode align, float lineNumber) const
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

void Font::printf(const char *s, float x, float y, float wrap, Graphics::AlignMode align) const
{
	std::string line;
	float lineWidth = 0;
	float lineNumber = 0;
	for (; *s != 0; s++)
	{
		char c = *s;
		if (c == '\n')
		{
			printAligned(line, x, y, wrap, align, lineNumber);
			line.clear();
			lineWidth = 0;
			lineNumber++;
			continue;
		}

		// The line is broken at its last space once c takes it past wrap;
		// the part after that space starts the next line, whose width then
		// does not count c yet.
		lineWidth += (float) getWidth(c);
		size_t space = lineWidth > wrap ? line.rfind(' ') : std::string::npos;
		if (space != std::string::npos)
		{
			printAligned(line.substr(0, space), x, y, wrap, align, lineNumber);
			line.erase(0, space + 1);
			lineWidth = (float) getWidth(line);
			lineNumber++;
		}
		line += c;
	}
	if (!line.empty())
		printAligned(line, x, y, wrap, align, lineNumber);
}

} // sdl
} // graphics
} // kivo
