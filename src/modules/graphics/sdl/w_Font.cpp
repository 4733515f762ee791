#include "modules/graphics/sdl/w_Font.h"

#include "common/EmbeddedText.h"
#include "modules/filesystem/File.h"
#include "modules/font/w_FontData.h"

#include <string>

namespace kivo
{
namespace embedded
{
extern const EmbeddedText graphics_lua;
} // embedded

namespace graphics
{

// The font that print and printf use; the slot holds one reference on it.
// It belongs to the process, like the graphics module itself.
static sdl::Font *currentFont = nullptr;

static void setCurrentFont(sdl::Font *font)
{
	if (font != nullptr)
		font->retain();
	if (currentFont != nullptr)
		currentFont->release();
	currentFont = font;
}

sdl::Font *luax_checkfont(lua_State *L, int idx)
{
	return luax_checktype<sdl::Font>(L, idx, "Font", GRAPHICS_FONT_T);
}

// Argument 1, a Rasterizer or FontData, made into a new font (one reference
// for the caller).
static sdl::Font *newFontFromFontData(lua_State *L)
{
	if (luax_istype(L, 1, FONT_RASTERIZER_T))
		luax_convobj(L, 1, "font", "newFontData");
	font::FontData *data = font::luax_checkfontdata(L, 1);
	sdl::Font *font = nullptr;
	luax_catchexcept(L, [&]() { font = new sdl::Font(data); });
	return font;
}

// Argument 1, a font file name, File, Data, Rasterizer or FontData, made into
// a new font; a rasterizer made on the way gets argument 2 as its size.
static sdl::Font *newFontFromSource(lua_State *L)
{
	// A missing size must reach the rasterizer as nil.
	lua_settop(L, 2);
	if (lua_isstring(L, 1))
		luax_convobj(L, 1, "filesystem", "newFile");

	if (luax_istype(L, 1, FILESYSTEM_FILE_T))
	{
		filesystem::File *file = luax_totype<filesystem::File>(L, 1, "File", FILESYSTEM_FILE_T);
		Data *contents = nullptr;
		luax_catchexcept(L, [&]() { contents = file->read(); });
		luax_newtype(L, "FileData", FILESYSTEM_FILE_DATA_T, contents);
		lua_replace(L, 1);
	}

	if (luax_istype(L, 1, DATA_T) && !luax_istype(L, 1, FONT_FONT_DATA_T))
	{
		const int arguments[] = {1, 2};
		luax_convobj(L, arguments, 2, "font", "newRasterizer");
	}

	return newFontFromFontData(L);
}

static void pushFont(lua_State *L, sdl::Font *font)
{
	luax_newtype(L, "Font", GRAPHICS_FONT_T, font);
}

int w_newFont1(lua_State *L)
{
	pushFont(L, newFontFromSource(L));
	return 1;
}

int w_setFont1(lua_State *L)
{
	lua_Integer size = luaL_optinteger(L, 2, 12);
	if (luax_istype(L, 1, GRAPHICS_FONT_T))
	{
		setCurrentFont(luax_checkfont(L, 1));
		return 0;
	}

	lua_pushinteger(L, size);
	lua_insert(L, 2);
	sdl::Font *font = newFontFromSource(L);
	setCurrentFont(font);
	font->release();
	return 0;
}

int w_getFont(lua_State *L)
{
	if (currentFont == nullptr)
		return 0;
	currentFont->retain();
	pushFont(L, currentFont);
	return 1;
}

int w_newImageFont(lua_State *L)
{
	// A missing glyph string must reach the rasterizer as nil.
	lua_settop(L, 2);
	// Anything that is not yet image data (nor already font data) is decoded
	// as a picture first.
	bool fontSource = luax_istype(L, 1, IMAGE_IMAGE_DATA_T) || luax_istype(L, 1, FONT_FONT_DATA_T)
		|| luax_istype(L, 1, FONT_RASTERIZER_T);
	if (lua_isstring(L, 1) || luax_istype(L, 1, FILESYSTEM_FILE_T) || (luax_istype(L, 1, DATA_T) && !fontSource))
		luax_convobj(L, 1, "image", "newImageData");

	if (luax_istype(L, 1, IMAGE_IMAGE_DATA_T))
	{
		const int arguments[] = {1, 2};
		luax_convobj(L, arguments, 2, "font", "newRasterizer");
	}

	pushFont(L, newFontFromFontData(L));
	return 1;
}

int w_print1(lua_State *L)
{
	const char *text = luaL_checklstring(L, 1, nullptr);
	float x = (float) luaL_checknumber(L, 2);
	float y = (float) luaL_checknumber(L, 3);
	float angle = (float) luaL_optnumber(L, 4, 0);
	float sx = (float) luaL_optnumber(L, 5, 1);
	float sy = (float) luaL_optnumber(L, 6, sx);

	int argc = lua_gettop(L);
	if (argc > 6)
		return luaL_error(L, "Incorrect number of parameters");
	if (currentFont == nullptr)
		return 0;

	// Only the three-argument form breaks lines; the longer forms draw the
	// text as one line, line feeds included.
	luax_catchexcept(L, [&]() {
		if (argc == 3)
			currentFont->printLines(text, x, y);
		else
			currentFont->print(text, x, y, angle, sx, sy);
	});
	return 0;
}

int w_printf1(lua_State *L)
{
	const char *text = luaL_checklstring(L, 1, nullptr);
	float x = (float) luaL_checknumber(L, 2);
	float y = (float) luaL_checknumber(L, 3);
	float wrap = (float) luaL_checknumber(L, 4);

	Graphics::AlignMode align = Graphics::ALIGN_LEFT;
	if (lua_gettop(L) > 4)
	{
		const char *name = luaL_checklstring(L, 5, nullptr);
		if (!Graphics::getConstant(name, align))
			return luaL_error(L, "Incorrect alignment: %s", name);
	}

	if (currentFont == nullptr)
		return 0;
	luax_catchexcept(L, [&]() { currentFont->printf(text, x, y, wrap, align); });
	return 0;
}

static int w_Font_getHeight(lua_State *L)
{
	lua_pushnumber(L, luax_checkfont(L, 1)->getHeight());
	return 1;
}

static int w_Font_getWidth(lua_State *L)
{
	sdl::Font *font = luax_checkfont(L, 1);
	const char *text = luaL_checklstring(L, 2, nullptr);
	lua_pushinteger(L, font->getWidth(text));
	return 1;
}

static int w_Font_getWrap(lua_State *L)
{
	sdl::Font *font = luax_checkfont(L, 1);
	const char *text = luaL_checklstring(L, 2, nullptr);
	float wrap = (float) luaL_checknumber(L, 3);
	int lines = 0;
	int widest = 0;
	luax_catchexcept(L, [&]() { widest = font->getWrap(text, wrap, &lines); });
	lua_pushinteger(L, widest);
	lua_pushinteger(L, lines);
	return 2;
}

static int w_Font_setLineHeight(lua_State *L)
{
	sdl::Font *font = luax_checkfont(L, 1);
	font->setLineHeight((float) luaL_checknumber(L, 2));
	return 0;
}

static int w_Font_getLineHeight(lua_State *L)
{
	lua_pushnumber(L, luax_checkfont(L, 1)->getLineHeight());
	return 1;
}

static const luaL_Reg methods[] =
{
	{"getHeight", w_Font_getHeight},
	{"getWidth", w_Font_getWidth},
	{"getWrap", w_Font_getWrap},
	{"setLineHeight", w_Font_setLineHeight},
	{"getLineHeight", w_Font_getLineHeight},
	{nullptr, nullptr}
};

int luaopen_font(lua_State *L)
{
	return luax_register_type(L, "Font", methods);
}

void luax_rungraphicsscript(lua_State *L)
{
	const EmbeddedText &script = embedded::graphics_lua;
	if (luaL_loadbuffer(L, script.data, script.size, "graphics.lua") != 0)
	{
		lua_pop(L, 1);
		return;
	}
	lua_call(L, 0, 0);
}

} // graphics
} // kivo
