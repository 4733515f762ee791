/*
 * Binds the font module to Lua. The open function registers the wrappers and the types, and each
 * wrapper checks its arguments, then passes luax_pushnew a lambda that makes the object. The
 * wrappers call through the shared instance pointer, which starts out null and must be set before
 * one of them runs.
 */
#include "modules/font/freetype/Font.h"
#include "modules/font/w_FontData.h"
#include "modules/font/w_GlyphData.h"
#include "modules/font/w_Rasterizer.h"
#include "modules/image/ImageData.h"
#include "modules/image/w_Image.h"

#include "common/binding.h"

#include <string>

namespace kivo
{
namespace font
{

static freetype::Font *instance = nullptr;

// newRasterizer(imageData, glyphs) makes an image font, newRasterizer(data,
// size) a font from the font file in any Data.
static int w_newRasterizer(lua_State *L)
{
	// Tested before the general Data case, so a value that matches both types becomes an image
	// font.
	if (luax_istype(L, 1, IMAGE_IMAGE_DATA_T))
	{
		image::ImageData *data = luax_totype<image::ImageData>(L, 1, "ImageData", IMAGE_IMAGE_DATA_T);
		size_t length = 0;
		// Taking the length along keeps zero bytes in the list, so code 0 can have a glyph too.
		const char *glyphs = luaL_checklstring(L, 2, &length);
		luax_pushnew(L, "Rasterizer", FONT_RASTERIZER_T,
			[&]() { return instance->newRasterizer(data, std::string(glyphs, length)); });
	}
	else if (luax_istype(L, 1, DATA_T))
	{
		Data *data = luax_totype<Data>(L, 1, "Data", DATA_T);
		int size = luax_checkint(L, 2);
		luax_pushnew(L, "Rasterizer", FONT_RASTERIZER_T, [&]() { return instance->newRasterizer(data, size); });
	}
	else
		return luaL_typerror(L, 1, "ImageData or Data");
	return 1;
}

static int w_newGlyphData(lua_State *L)
{
	Rasterizer *rasterizer = luax_checkrasterizer(L, 1);
	// A character code is the low 16 bits of any finite number.
	unsigned short glyph = (unsigned short) luax_checkwrapped(L, 2, 16);
	luax_pushnew(L, "GlyphData", FONT_GLYPH_DATA_T, [&]() { return instance->newGlyphData(rasterizer, glyph); });
	return 1;
}

static int w_newFontData(lua_State *L)
{
	Rasterizer *rasterizer = luax_checkrasterizer(L, 1);
	// All 256 codes are rendered during this call, so a single one that fails leaves no FontData.
	luax_pushnew(L, "FontData", FONT_FONT_DATA_T, [&]() { return instance->newFontData(rasterizer); });
	return 1;
}

static const luaL_Reg functions[] = {
	{"newRasterizer", w_newRasterizer},
	{"newGlyphData", w_newGlyphData},
	{"newFontData", w_newFontData},
	{nullptr, nullptr},
};

static const lua_CFunction types[] = {
	luaopen_fontdata,
	luaopen_glyphdata,
	luaopen_rasterizer,
	nullptr,
};

} // font
} // kivo

// Lua's require looks up this exact C symbol for the module name "kivo.font".
extern "C" int luaopen_kivo_font(lua_State *L)
{
	using namespace kivo;
	return luax_openmodule(L, font::instance, {nullptr, "font", MODULE_T, font::functions, font::types});
}
