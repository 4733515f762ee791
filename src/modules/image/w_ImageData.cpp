#include "modules/image/w_ImageData.h"

#include "common/w_Data.h"
#include "modules/image/w_EncodedImageData.h"
#include "modules/image/w_Image.h"

namespace kivo
{
namespace image
{

ImageData *luax_checkimagedata(lua_State *L, int idx)
{
	return luax_checktype<ImageData>(L, idx, "ImageData", IMAGE_IMAGE_DATA_T);
}

// Reads the pixel position at idx and idx + 1; a fraction is truncated
// toward zero. Outside the image data it raises an error naming the
// position as given, however large; NaN names no position at all.
static void checkPosition(lua_State *L, ImageData *t, int idx, int &x, int &y)
{
	const lua_Number px = luax_checknotnan(L, idx);
	const lua_Number py = luax_checknotnan(L, idx + 1);
	// A number truncates to 0 ... size - 1 exactly when it lies in (-1, size).
	if (!(px > -1 && px < t->getWidth() && py > -1 && py < t->getHeight()))
		luaL_error(L, "Pixel (%f, %f) is outside the image data, which is %dx%d pixels.", px, py, t->getWidth(),
			t->getHeight());
	x = (int) px;
	y = (int) py;
}

static int w_ImageData_getWidth(lua_State *L)
{
	ImageData *t = luax_checkimagedata(L, 1);
	lua_pushinteger(L, t->getWidth());
	return 1;
}

static int w_ImageData_getHeight(lua_State *L)
{
	ImageData *t = luax_checkimagedata(L, 1);
	lua_pushinteger(L, t->getHeight());
	return 1;
}

static int w_ImageData_getPixel(lua_State *L)
{
	ImageData *t = luax_checkimagedata(L, 1);
	int x = 0, y = 0;
	checkPosition(L, t, 2, x, y);
	pixel c = {0, 0, 0, 0};
	luax_catchexcept(L, [&]() { c = t->getPixel(x, y); });
	lua_pushinteger(L, c.r);
	lua_pushinteger(L, c.g);
	lua_pushinteger(L, c.b);
	lua_pushinteger(L, c.a);
	return 4;
}

static int w_ImageData_setPixel(lua_State *L)
{
	ImageData *t = luax_checkimagedata(L, 1);
	int x = 0, y = 0;
	checkPosition(L, t, 2, x, y);
	pixel c;
	c.r = luax_checkcomponent(L, 4);
	c.g = luax_checkcomponent(L, 5);
	c.b = luax_checkcomponent(L, 6);
	c.a = luax_checkcomponent(L, 7);
	luax_catchexcept(L, [&]() { t->setPixel(x, y, c); });
	return 0;
}

static int w_ImageData_mapPixel(lua_State *L)
{
	ImageData *t = luax_checkimagedata(L, 1);
	if (!lua_isfunction(L, 2))
		return luaL_error(L, "Function expected");

	// The function may release the handle it was called on (its __gc): a
	// second handle, made here in the first one's place and left to the
	// collector, keeps the pixels alive until the mapping is over, even when
	// the function raises.
	lua_settop(L, 2);
	luax_pushretained(L, "ImageData", IMAGE_IMAGE_DATA_T, t);
	lua_replace(L, 1);

	const int width = t->getWidth();
	const int height = t->getHeight();
	// The four results land just above the image data and the function.
	const int results = lua_gettop(L) + 1;
	const uint32_t *words = (const uint32_t *) t->getData();
	for (int x = 0; x < width; x++)
	{
		for (int y = 0; y < height; y++)
		{
			pixel c = unpackPixel(words[(size_t) y * width + x]);
			lua_pushvalue(L, 2);
			lua_pushinteger(L, x);
			lua_pushinteger(L, y);
			lua_pushinteger(L, c.r);
			lua_pushinteger(L, c.g);
			lua_pushinteger(L, c.b);
			lua_pushinteger(L, c.a);
			lua_call(L, 6, 4);
			c.r = luax_optcomponent(L, results, 0);
			c.g = luax_optcomponent(L, results + 1, 0);
			c.b = luax_optcomponent(L, results + 2, 0);
			c.a = luax_optcomponent(L, results + 3, 0);
			luax_catchexcept(L, [&]() { t->setPixel(x, y, c); });
			lua_pop(L, 4);
		}
	}
	return 0;
}

static int w_ImageData_getString(lua_State *L)
{
	ImageData *t = luax_checkimagedata(L, 1);
	lua_pushlstring(L, (const char *) t->getData(), t->getSize());
	return 1;
}

static int w_ImageData_paste(lua_State *L)
{
	ImageData *t = luax_checkimagedata(L, 1);
	ImageData *src = luax_checkimagedata(L, 2);
	int dx = luax_checkclampedint(L, 3);
	int dy = luax_checkclampedint(L, 4);
	int sx = luax_optclampedint(L, 5, 0);
	int sy = luax_optclampedint(L, 6, 0);
	int sw = luax_optclampedint(L, 7, src->getWidth());
	int sh = luax_optclampedint(L, 8, src->getHeight());
	t->paste(src, dx, dy, sx, sy, sw, sh);
	return 0;
}

int w_ImageData_encode(lua_State *L)
{
	ImageData *t = luax_checkimagedata(L, 1);
	const char *name = luaL_checkstring(L, 2);
	EncodedImageData::Format format;
	if (!EncodedImageData::getConstant(name, format))
		return luaL_error(L, "Invalid image format: %s (expected \"bmp\", \"png\" or \"tga\")", name);
	luax_pushencodedimagedata(L, [&]() { return t->encode(format); });
	return 1;
}

static const luaL_Reg functions[] = {
	{"getPointer", w_Data_getPointer},
	{"getSize", w_Data_getSize},
	{"getWidth", w_ImageData_getWidth},
	{"getHeight", w_ImageData_getHeight},
	{"getPixel", w_ImageData_getPixel},
	{"setPixel", w_ImageData_setPixel},
	{"mapPixel", w_ImageData_mapPixel},
	{"getString", w_ImageData_getString},
	{"paste", w_ImageData_paste},
	{"encode", w_ImageData_encode},
	{nullptr, nullptr},
};

int luaopen_imagedata(lua_State *L)
{
	return luax_register_type(L, "ImageData", functions);
}

} // image
} // kivo
