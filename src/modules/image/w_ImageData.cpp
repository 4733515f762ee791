#include "modules/image/w_ImageData.h"

#include "common/w_Data.h"
#include "modules/image/w_EncodedImageData.h"
#include "modules/image/w_Image.h"

#include <cstdint>
#include <cstring>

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

// The numbers 0 to 255, so that pushing a component or a small coordinate
// needs no conversion from int (a library call on a machine without a
// floating-point unit).
struct SmallNumbers
{
	lua_Number values[256];

	constexpr SmallNumbers()
		: values()
	{
		for (int i = 0; i < 256; i++)
			values[i] = i;
	}
};

constexpr SmallNumbers SMALL_NUMBERS;

static void pushSmall(lua_State *L, int value)
{
	lua_pushnumber(L, value >= 0 && value < 256 ? SMALL_NUMBERS.values[value] : (lua_Number) value);
}

// A colour component read as luax_optcomponent reads it (a number truncated
// toward zero, its low eight bits), sooner for the usual argument: a number
// of magnitude below 2^31, told by its exponent bits alone, whose int keeps
// the low bits that the general path's modulo keeps. Anything else (nil, a
// string, NaN, an infinity, a larger number) takes the general path, with
// its default and its errors.
static unsigned char readComponent(lua_State *L, int idx, bool optional)
{
	if (lua_type(L, idx) == LUA_TNUMBER)
	{
		const lua_Number n = lua_tonumber(L, idx);
		uint64_t bits = 0;
		static_assert(sizeof(n) == sizeof(bits), "lua_Number is a double");
		memcpy(&bits, &n, sizeof(bits));
		if (((bits >> 52) & 0x7FF) < 1023 + 31)
			return (unsigned char) (int) n;
	}
	return optional ? luax_optcomponent(L, idx, 0) : luax_checkcomponent(L, idx);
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
	pushSmall(L, c.r);
	pushSmall(L, c.g);
	pushSmall(L, c.b);
	pushSmall(L, c.a);
	return 4;
}

static int w_ImageData_setPixel(lua_State *L)
{
	ImageData *t = luax_checkimagedata(L, 1);
	int x = 0, y = 0;
	checkPosition(L, t, 2, x, y);
	pixel c;
	c.r = readComponent(L, 4, false);
	c.g = readComponent(L, 5, false);
	c.b = readComponent(L, 6, false);
	c.a = readComponent(L, 7, false);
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
	// Every position of the walk lies inside the image, whose size never
	// changes, so the results are stored without the position check.
	uint32_t *words = (uint32_t *) t->getData();
	for (int x = 0; x < width; x++)
	{
		for (int y = 0; y < height; y++)
		{
			uint32_t &word = words[(size_t) y * width + x];
			pixel c = unpackPixel(word);
			lua_pushvalue(L, 2);
			pushSmall(L, x);
			pushSmall(L, y);
			lua_pushnumber(L, SMALL_NUMBERS.values[c.r]);
			lua_pushnumber(L, SMALL_NUMBERS.values[c.g]);
			lua_pushnumber(L, SMALL_NUMBERS.values[c.b]);
			lua_pushnumber(L, SMALL_NUMBERS.values[c.a]);
			lua_call(L, 6, 4);
			c.r = readComponent(L, results, true);
			c.g = readComponent(L, results + 1, true);
			c.b = readComponent(L, results + 2, true);
			c.a = readComponent(L, results + 3, true);
			word = packPixel(c);
			lua_settop(L, 2);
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
