/*
 * Measures a box for the text, halves the brightness of every pixel in it, then writes the set
 * pixels of each glyph in white. Measuring and drawing use the same scale and spacing, so the text
 * fits the box unless the screen cuts it, and both passes stop at the cut edges. The darkening
 * works on whatever the screen holds, so drawing twice over the same pixels darkens them twice.
 */
#include "modules/graphics/sdl/Overlay.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace kivo
{
namespace graphics
{
namespace sdl
{

namespace
{

const int GLYPH_WIDTH = 3;
const int GLYPH_HEIGHT = 5;
// Space between characters and lines, and around the text.
const int SPACING = 1;
const int MARGIN = 2;

// Each glyph's five rows of three pixels, top row first, "1" drawn.
struct GlyphRows
{
	char c;
	const char *rows;
};

// Each string needs 5 * 3 = 15 characters, as drawing indexes up to 14 without checking the
// length. Letters are listed as capitals only, because the lookup converts to upper case.
const GlyphRows GLYPHS[] = {
	{'0', "111101101101111"},
	{'1', "010110010010111"},
	{'2', "111001111100111"},
	{'3', "111001111001111"},
	{'4', "101101111001001"},
	{'5', "111100111001111"},
	{'6', "111100111101111"},
	{'7', "111001001001001"},
	{'8', "111101111101111"},
	{'9', "111101111001111"},
	{'A', "010101111101101"},
	{'B', "110101110101110"},
	{'C', "011100100100011"},
	{'D', "110101101101110"},
	{'E', "111100110100111"},
	{'F', "111100110100100"},
	{'G', "011100101101011"},
	{'H', "101101111101101"},
	{'I', "111010010010111"},
	{'J', "001001001101010"},
	{'K', "101101110101101"},
	{'L', "100100100100111"},
	{'M', "101111111101101"},
	{'N', "110101101101101"},
	{'O', "010101101101010"},
	{'P', "110101110100100"},
	{'Q', "010101101110011"},
	{'R', "110101110101101"},
	{'S', "011100010001110"},
	{'T', "111010010010010"},
	{'U', "101101101101111"},
	{'V', "101101101101010"},
	{'W', "101101111111101"},
	{'X', "101101010101101"},
	{'Y', "101101010010010"},
	{'Z', "111001010100111"},
	{'.', "000000000000010"},
	{':', "000010000010000"},
	{'-', "000000111000000"},
	{'/', "001001010100100"},
	{'%', "101001010100101"},
	{'>', "100010001010100"},
};

const char *rowsOf(char c)
{
	// The cast matters: toupper is undefined for negative values other than EOF, which a plain
	// char above 127 may be.
	c = (char) toupper((unsigned char) c);
	for (const GlyphRows &g : GLYPHS)
		if (g.c == c)
			return g.rows;
	return nullptr;
}

// Each font pixel is scale x scale screen pixels: 1 on the handheld's
// screen, larger on wider ones.
int scaleOf(const SDL_Surface *screen)
{
	// The tighter side decides: 640 x 240 gives min(2, 1) = 1. A screen narrower than 320 divides
	// to 0 and is raised to 1.
	return std::max(1, std::min(screen->w / 320, screen->h / 240));
}

} // anonymous namespace

SDL_Rect overlayArea(const SDL_Surface *screen, const std::vector<std::string> &lines)
{
	const int scale = scaleOf(screen);
	size_t longest = 0;
	for (const std::string &line : lines)
		longest = std::max(longest, line.size());
	// The last character's trailing gap is taken off. Five characters at scale 1 need 2 * 2 + 5 *
	// 4 - 1 = 23 pixels; two lines need 4 + 2 * 6 - 1 = 15.
	const int w = (2 * MARGIN + (int) longest * (GLYPH_WIDTH + SPACING) - SPACING) * scale;
	const int h = (2 * MARGIN + (int) lines.size() * (GLYPH_HEIGHT + SPACING) - SPACING) * scale;
	SDL_Rect area = {0, 0, (Uint16) std::min(w, screen->w), (Uint16) std::min(h, screen->h)};
	return area;
}

void drawOverlay(SDL_Surface *screen, const std::vector<std::string> &lines)
{
	if (screen == nullptr || screen->format->BytesPerPixel != 2 || lines.empty())
		return;
	const SDL_PixelFormat *f = screen->format;
	const SDL_Rect area = overlayArea(screen, lines);
	const int scale = scaleOf(screen);
	// Halving each channel darkens the box: the low bit of each is dropped
	// before the shift.
	const uint16_t halfMask = (uint16_t) ~((1u << f->Rshift) | (1u << f->Gshift) | (1u << f->Bshift));
	const uint16_t text = (uint16_t) SDL_MapRGB(screen->format, 255, 255, 255);

	if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) < 0)
		return;
	// Read only after locking, since a surface that must be locked has valid pixels only while it
	// is.
	Uint8 *pixels = static_cast<Uint8 *>(screen->pixels);
	for (int y = 0; y < area.h; y++)
	{
		uint16_t *row = reinterpret_cast<uint16_t *>(pixels + (size_t) y * screen->pitch);
		// In a 5-6-5 format the mask is 0xF7DE, so white 0xFFFF becomes 0x7BEF: levels 31, 63, 31
		// turn into 15, 31, 15. Without the mask, a channel's low bit would slide into the top of
		// the next one.
		for (int x = 0; x < area.w; x++)
			row[x] = (uint16_t) ((row[x] & halfMask) >> 1);
	}
	for (size_t l = 0; l < lines.size(); l++)
	{
		const int top = (MARGIN + (int) l * (GLYPH_HEIGHT + SPACING)) * scale;
		for (size_t i = 0; i < lines[l].size(); i++)
		{
			const char *rows = rowsOf(lines[l][i]);
			// The position comes from i, so a skipped character still takes up its column.
			if (rows == nullptr)
				continue;
			const int left = (MARGIN + (int) i * (GLYPH_WIDTH + SPACING)) * scale;
			for (int gy = 0; gy < GLYPH_HEIGHT * scale; gy++)
			{
				const int y = top + gy;
				if (y >= area.h)
					break;
				uint16_t *row = reinterpret_cast<uint16_t *>(pixels + (size_t) y * screen->pitch);
				for (int gx = 0; gx < GLYPH_WIDTH * scale; gx++)
				{
					const int x = left + gx;
					// Dividing by the scale repeats each font pixel: at scale 2, gy 3 and gx 5
					// read row 1, column 2, which is index 5.
					if (x < area.w && rows[(gy / scale) * GLYPH_WIDTH + gx / scale] == '1')
						row[x] = text;
				}
			}
		}
	}
	if (SDL_MUSTLOCK(screen))
		SDL_UnlockSurface(screen);
}

} // sdl
} // graphics
} // kivo
