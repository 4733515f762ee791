/*
 * Makes canvases usable from Lua: luaopen_canvas registers the method table, and each method gets
 * its canvas from argument 1 through luax_checkcanvas. The methods that touch pixels go through
 * checkDrawnCanvas, which adds the main thread check; the size getters do without it.
 */
#include "modules/graphics/w_Canvas.h"

#include "modules/image/w_ImageData.h"

namespace kivo
{
namespace graphics
{

sdl::Canvas *luax_checkcanvas(lua_State *L, int idx)
{
	return luax_checktype<sdl::Canvas>(L, idx, "Canvas", GRAPHICS_CANVAS_T);
}

// The canvas at argument 1 for a method that touches its pixels, which only
// the main thread draws on.
static sdl::Canvas *checkDrawnCanvas(lua_State *L, const char *method)
{
	// The type is checked before the thread. luaL_error does not return, so a caller gets a canvas
	// only on the main thread.
	sdl::Canvas *canvas = luax_checkcanvas(L, 1);
	if (!luax_ismainthread())
		luaL_error(L, "Canvas:%s can only be used from the main thread.", method);
	return canvas;
}

static int w_Canvas_getWidth(lua_State *L)
{
	lua_pushnumber(L, luax_checkcanvas(L, 1)->getWidth());
	return 1;
}

static int w_Canvas_getHeight(lua_State *L)
{
	lua_pushnumber(L, luax_checkcanvas(L, 1)->getHeight());
	return 1;
}

static int w_Canvas_clear(lua_State *L)
{
	sdl::Canvas *canvas = checkDrawnCanvas(L, "clear");
	// Missing components become 0, so a call without colours passes black (0, 0, 0).
	unsigned char r = luax_optcomponent(L, 2, 0);
	unsigned char g = luax_optcomponent(L, 3, 0);
	unsigned char b = luax_optcomponent(L, 4, 0);
	canvas->clear(r, g, b);
	return 0;
}

static int w_Canvas_getImageData(lua_State *L)
{
	sdl::Canvas *canvas = checkDrawnCanvas(L, "getImageData");
	image::luax_pushimagedata(L, [&]() { return canvas->newImageData(); });
	return 1;
}

static const luaL_Reg methods[] = {
	{"getWidth", w_Canvas_getWidth},
	{"getHeight", w_Canvas_getHeight},
	{"clear", w_Canvas_clear},
	{"getImageData", w_Canvas_getImageData},
	{nullptr, nullptr},
};

int luaopen_canvas(lua_State *L)
{
	return luax_register_type(L, "Canvas", methods);
}

} // graphics
} // kivo
