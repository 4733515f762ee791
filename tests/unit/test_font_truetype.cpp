// TrueType rasterizing with FreeType, checked against FreeType's own
// rendering of the default font.
#include "common/Exception.h"
#include "common/StrongRef.h"
#include "modules/filesystem/FileData.h"
#include "modules/font/FontData.h"
#include "modules/font/freetype/Font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using kivo::StrongRef;
using kivo::filesystem::FileData;
using kivo::font::FontData;
using kivo::font::GlyphData;
using kivo::font::Rasterizer;

namespace
{

const char *const VERA = "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf";

std::vector<char> readVera()
{
	// If the file cannot be opened the vector comes back empty, which SetUp reports through its
	// size check.
	std::ifstream in(VERA, std::ios::binary);
	return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies the bytes into a new file data, whose one reference belongs to the caller. Size 0 is
// allowed and copies nothing.
FileData *makeData(const char *bytes, size_t size)
{
	FileData *data = new FileData((int) size, "font.ttf");
	if (size > 0)
		memcpy(data->getData(), bytes, size);
	return data;
}

// Each test gets its own module and file data, each starting at a reference count of 1. The tests
// rely on that when they check that a count rose to 2 or fell back to 1.
class FontTrueType : public ::testing::Test
{
protected:
	void SetUp() override
	{
		vera = readVera();
		ASSERT_EQ(vera.size(), 65932u) << "the default font " << VERA << " is missing";
		module = new kivo::font::freetype::Font();
		data = makeData(vera.data(), vera.size());
	}

	void TearDown() override
	{
		data->release();
		module->release();
	}

	std::vector<char> vera;
	kivo::font::freetype::Font *module = nullptr;
	FileData *data = nullptr;
};

} // anonymous namespace

TEST_F(FontTrueType, ModuleName)
{
	EXPECT_STREQ(module->getName(), "kivo.font.freetype");
}

TEST_F(FontTrueType, MetricsAtTwelvePixels)
{
	StrongRef<Rasterizer> r(module->newRasterizer(data, 12));
	EXPECT_EQ(r->getNumGlyphs(), 256);
	// The pixel size sets the em square, not the distance between lines, so the height comes out
	// above 12.
	EXPECT_GT(r->getHeight(), 12);
	// The cast drops the fraction: a height of 15 would give 18.75 and so a line height of 18.
	EXPECT_EQ(r->getLineHeight(), (int) (r->getHeight() * 1.25));
	EXPECT_GT(r->getAscent(), 0);
	EXPECT_LT(r->getDescent(), 0);
	EXPECT_GT(r->getAdvance(), 0);
}

TEST_F(FontTrueType, KeepsTheFileBytesAndTheModuleAlive)
{
	Rasterizer *r = module->newRasterizer(data, 12);
	// A FreeType face belongs to its library and reads from the font's bytes, so the rasterizer
	// holds a reference on both the module and the file data until it is destroyed.
	EXPECT_EQ(data->getReferenceCount(), 2);
	EXPECT_EQ(module->getReferenceCount(), 2);
	r->release();
	EXPECT_EQ(data->getReferenceCount(), 1);
	EXPECT_EQ(module->getReferenceCount(), 1);
}

TEST_F(FontTrueType, SpaceHasAnAdvanceButNoPixels)
{
	StrongRef<Rasterizer> r(module->newRasterizer(data, 12));
	// A space has an empty bitmap, so there is no block to pad, but text layout still needs its
	// advance.
	StrongRef<GlyphData> space(r->getGlyphData(' '));
	EXPECT_EQ(space->getWidth(), 0);
	EXPECT_EQ(space->getHeight(), 0);
	EXPECT_EQ(space->getData(), nullptr);
	EXPECT_EQ(space->getSize(), 0);
	EXPECT_FALSE(space->isPadded());
	EXPECT_GT(space->getAdvance(), 0);
}

// Each glyph must hold FreeType's own coverage as alpha with white colour,
// in the top left of its padded block, and nothing elsewhere.
TEST_F(FontTrueType, GlyphsAreWhiteWithFreeTypeCoverageAsAlpha)
{
	const int size = 17;
	StrongRef<Rasterizer> r(module->newRasterizer(data, size));

	// This second face, set to the same size, supplies the expected rendering independently of the
	// rasterizer's own.
	FT_Face face;
	ASSERT_EQ(module->openFace(vera.data(), (int) vera.size(), &face), 0);
	ASSERT_EQ(FT_Set_Pixel_Sizes(face, size, size), 0);

	// A, g, W, @, 1 and e with acute accent.
	for (unsigned short code : {0x41, 0x67, 0x57, 0x40, 0x31, 0xE9})
	{
		ASSERT_EQ(FT_Load_Char(face, code, FT_LOAD_RENDER), 0);
		// This refers to the face's single glyph slot, which the next FT_Load_Char on the face
		// overwrites, so every comparison for a code has to finish within its pass.
		const FT_Bitmap &expected = face->glyph->bitmap;

		StrongRef<GlyphData> glyph(r->getGlyphData(code));
		ASSERT_TRUE(glyph->isPadded()) << "code " << code;
		EXPECT_EQ(glyph->getFormat(), GlyphData::FORMAT_LUMINANCE_ALPHA);
		EXPECT_EQ(glyph->getPaddedWidth(), GlyphData::next_p2((int) expected.width));
		EXPECT_EQ(glyph->getPaddedHeight(), GlyphData::next_p2((int) expected.rows));
		// FreeType gives these metrics in 64ths of a pixel. The shift rounds down, also below
		// zero: 640 becomes 10, and -32 becomes -1.
		EXPECT_EQ(glyph->getAdvance(), (int) (face->glyph->metrics.horiAdvance >> 6));
		EXPECT_EQ(glyph->getBearingX(), (int) (face->glyph->metrics.horiBearingX >> 6));
		EXPECT_EQ(glyph->getBearingY(), (int) (face->glyph->metrics.horiBearingY >> 6));

		const unsigned char *bytes = (const unsigned char *) glyph->getData();
		int width = glyph->getWidth();
		int covered = 0;
		for (int y = 0; y < glyph->getHeight(); y++)
		{
			for (int x = 0; x < width; x++)
			{
				// The rows of the padded block are width pixels of two bytes apart, while
				// FreeType's rows are pitch bytes apart, so the two sides need separate offsets.
				const unsigned char *p = bytes + (y * width + x) * 2;
				bool inside = x < (int) expected.width && y < (int) expected.rows;
				unsigned char alpha = inside ? expected.buffer[y * expected.pitch + x] : 0;
				// Inside the bitmap the luminance is 255 even where the coverage is 0; only the
				// padding has both bytes 0.
				ASSERT_EQ(p[0], inside ? 255 : 0) << "code " << code << " at " << x << ", " << y;
				ASSERT_EQ(p[1], alpha) << "code " << code << " at " << x << ", " << y;
				covered += alpha == 255;
			}
		}
		// Requires at least one fully covered pixel, since two blank renderings would otherwise
		// match and pass.
		EXPECT_GT(covered, 0) << "code " << code;
	}
	module->closeFace(face);
}

TEST_F(FontTrueType, UnusableSizesAreRefused)
{
	for (int size : {0, -1, -12})
	{
		try
		{
			// This must throw; reaching the next line means the size was accepted.
			module->newRasterizer(data, size);
			ADD_FAILURE() << "size " << size << " was accepted";
		}
		catch (const kivo::Exception &e)
		{
			EXPECT_STREQ(e.what(),
				("Invalid font size " + std::to_string(size) + ": the size must be at least 1 pixel.").c_str());
		}
	}
	// The refused calls must leave no reference behind on the file data or the module.
	EXPECT_EQ(data->getReferenceCount(), 1);
	EXPECT_EQ(module->getReferenceCount(), 1);
}

TEST_F(FontTrueType, BytesThatAreNoFontAreRefused)
{
	const std::string notFonts[] = {"", "hello, world", std::string(4096, '\0'), "\x00\x01\x00\x00\x00\x0c garbage"};
	for (const std::string &bytes : notFonts)
	{
		StrongRef<FileData> bad(makeData(bytes.data(), bytes.size()));
		try
		{
			module->newRasterizer(bad.get(), 12);
			ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
		}
		catch (const kivo::Exception &e)
		{
			EXPECT_STREQ(e.what(),
				"TrueTypeFont Loading error: FT_New_Face failed (there is probably a problem with your font file)\n");
		}
		// A rasterizer that fails while being made must still give back its reference on the
		// bytes.
		EXPECT_EQ(bad->getReferenceCount(), 1);
	}
}

// A font file cut short or damaged is refused when the face is read or when
// a glyph is made; it never crashes.
TEST_F(FontTrueType, DamagedFontFilesFailCleanly)
{
	std::vector<std::vector<char>> damaged;
	// Cuts range from a bare 12 bytes to 65900, just 32 bytes short of the whole file.
	for (size_t length : {12u, 200u, 1000u, 10000u, 30000u, 60000u, 65900u})
		damaged.emplace_back(vera.begin(), vera.begin() + length);
	// Inverts 64 bytes at 17 places, offsets 0 to 65584, each in a fresh copy so that the damage
	// does not add up.
	for (size_t offset = 0; offset < vera.size(); offset += 4099)
	{
		std::vector<char> flipped = vera;
		for (size_t i = offset; i < offset + 64 && i < flipped.size(); i++)
			flipped[i] = (char) ~flipped[i];
		damaged.push_back(flipped);
	}

	for (const std::vector<char> &bytes : damaged)
	{
		StrongRef<FileData> bad(makeData(bytes.data(), bytes.size()));
		try
		{
			// Damage that goes unnoticed is accepted: the test only demands that an exception, if
			// one comes, has the right text. Building the font data makes all 256 glyphs, so
			// damage to single outlines is reached as well.
			StrongRef<Rasterizer> r(module->newRasterizer(bad.get(), 12));
			StrongRef<FontData> font(new FontData(r.get()));
		}
		catch (const kivo::Exception &e)
		{
			// Only the first 20 characters, the length of the prefix, are compared, because the
			// rest depends on which step failed.
			EXPECT_EQ(strncmp(e.what(), "TrueTypeFont Loading", 20), 0) << e.what();
		}
		EXPECT_EQ(bad->getReferenceCount(), 1);
	}
}

TEST_F(FontTrueType, FontDataRasterizesEveryByte)
{
	StrongRef<Rasterizer> r(module->newRasterizer(data, 12));
	StrongRef<FontData> font(new FontData(r.get()));
	EXPECT_EQ(font->getHeight(), r->getHeight());
	for (int i = 0; i < 256; i++)
	{
		// The font data keeps ownership of this glyph, so it is not released here, unlike one
		// obtained from a rasterizer.
		GlyphData *glyph = font->getGlyphData((unsigned short) i);
		ASSERT_NE(glyph, nullptr);
		EXPECT_EQ(glyph->getGlyph(), i);
	}
	// The default font is proportional, so equal advances here would mean that the glyphs' own
	// metrics were lost.
	EXPECT_GT(font->getGlyphData('M')->getAdvance(), font->getGlyphData('i')->getAdvance());
}
