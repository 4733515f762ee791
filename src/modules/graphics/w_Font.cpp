/*
 * Gives Lua's Font objects their measuring and line height methods. Each takes its font from
 * argument 1 through luax_checkfont, so none depends on the font currently set for printing.
 */
#include "modules/graphics/w_Font.h"

namespace kivo
{
namespace graphics
{

sdl::Font *luax_checkfont(lua_State *L, int idx)
{
	return luax_checktype<sdl::Font>(L, idx, "Font", GRAPHICS_FONT_T);
}

static int w_Font_getHeight(lua_State *L)
{
	lua_pushnumber(L, luax_checkfont(L, 1)->getHeight());
	return 1;
}

static int w_Font_getWidth(lua_State *L)
{
	sdl::Font *font = luax_checkfont(L, 1);
	// The length is not asked for, so the text ends at its first zero byte: "ab\0cd" is measured
	// as "ab".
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
	// An exception must not cross Lua's C frames, so the call runs inside luax_catchexcept; the
	// results live outside the lambda to be pushed afterwards.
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

static const luaL_Reg methods[] = {
	{"getHeight", w_Font_getHeight},
	{"getWidth", w_Font_getWidth},
	{"getWrap", w_Font_getWrap},
	{"setLineHeight", w_Font_setLineHeight},
	{"getLineHeight", w_Font_getLineHeight},
	{nullptr, nullptr},
};

int luaopen_font(lua_State *L)
{
	return luax_register_type(L, "Font", methods);
}

} // graphics
} // kivo
