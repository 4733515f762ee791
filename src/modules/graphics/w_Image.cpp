/*
 * Lets Lua read the width and height of an image, which each method takes from argument 1 through
 * luax_checkimage.
 */
#include "modules/graphics/w_Image.h"

namespace kivo
{
namespace graphics
{

sdl::Image *luax_checkimage(lua_State *L, int idx)
{
	return luax_checktype<sdl::Image>(L, idx, "Image", GRAPHICS_IMAGE_T);
}

static int w_Image_getWidth(lua_State *L)
{
	lua_pushnumber(L, luax_checkimage(L, 1)->getWidth());
	return 1;
}

static int w_Image_getHeight(lua_State *L)
{
	lua_pushnumber(L, luax_checkimage(L, 1)->getHeight());
	return 1;
}

// The null pair marks the end of the array, as luaL_Reg lists require.
static const luaL_Reg methods[] = {
	{"getWidth", w_Image_getWidth},
	{"getHeight", w_Image_getHeight},
	{nullptr, nullptr},
};

int luaopen_image(lua_State *L)
{
	return luax_register_type(L, "Image", methods);
}

} // graphics
} // kivo
