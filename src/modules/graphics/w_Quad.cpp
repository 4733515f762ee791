/*
 * Lets Lua flip a quad and set or read its viewport, with the quad itself as argument 1 of each
 * method.
 */
#include "modules/graphics/w_Quad.h"

#include "modules/image/w_Image.h"

namespace kivo
{
namespace graphics
{

sdl::Quad *luax_checkframe(lua_State *L, int idx)
{
	return luax_checktype<sdl::Quad>(L, idx, "Quad", GRAPHICS_QUAD_T);
}

static int w_Quad_flip(lua_State *L)
{
	sdl::Quad *quad = luax_checkframe(L, 1);
	quad->flip(luax_toboolean(L, 2), luax_toboolean(L, 3));
	return 0;
}

static int w_Quad_setViewport(lua_State *L)
{
	sdl::Quad *quad = luax_checkframe(L, 1);
	sdl::Quad::Viewport v;
	// The quad is touched only after all four numbers have been read into v.
	v.x = luax_checkint(L, 2);
	v.y = luax_checkint(L, 3);
	v.w = luax_checkint(L, 4);
	v.h = luax_checkint(L, 5);
	quad->setViewport(v);
	return 0;
}

static int w_Quad_getViewport(lua_State *L)
{
	// Pushes the values in the order setViewport takes them, so q:setViewport(q:getViewport())
	// passes each one back to its own field.
	sdl::Quad::Viewport v = luax_checkframe(L, 1)->getViewport();
	lua_pushinteger(L, v.x);
	lua_pushinteger(L, v.y);
	lua_pushinteger(L, v.w);
	lua_pushinteger(L, v.h);
	return 4;
}

static const luaL_Reg methods[] = {
	{"flip", w_Quad_flip},
	{"setViewport", w_Quad_setViewport},
	{"getViewport", w_Quad_getViewport},
	{nullptr, nullptr},
};

int luaopen_frame(lua_State *L)
{
	return luax_register_type(L, "Quad", methods);
}

} // graphics
} // kivo
