#include "modules/filesystem/File.h"
#include "modules/font/w_FontData.h"
#include "modules/graphics/sdl/Graphics.h"
#include "modules/graphics/sdl/Target.h"
#include "modules/graphics/w_Canvas.h"
#include "modules/graphics/w_Font.h"
#include "modules/graphics/w_Image.h"
#include "modules/graphics/w_Quad.h"
#include "modules/image/w_Image.h"
#include "modules/image/w_ImageData.h"

#include "common/StrongRef.h"
#include "common/binding.h"

#include <cmath>

namespace kivo
{
namespace embedded
{
extern const EmbeddedText graphics_lua;
} // embedded

namespace graphics
{

static sdl::Graphics *instance = nullptr;

// Argument idx as a draw mode; an unknown name raises message formatted with
// the name.
static Graphics::DrawMode checkDrawMode(lua_State *L, int idx, const char *message)
{
	const char *name = luaL_checklstring(L, idx, nullptr);
	Graphics::DrawMode mode = Graphics::DRAW_INVALID;
	if (!Graphics::getConstant(name, mode))
		luaL_error(L, message, name);
	return mode;
}

// Arguments 1 and 2 as a screen size. Any number is accepted; one that is
// no int gives false, and so the mode functions answer false for it like for
// any other impossible size.
static bool checkScreenSize(lua_State *L, int &width, int &height)
{
	bool w = luax_checkanyint(L, 1, width);
	bool h = luax_checkanyint(L, 2, height);
	return w && h;
}

static int w_checkMode(lua_State *L)
{
	int width = 0, height = 0;
	bool size = checkScreenSize(L, width, height);
	bool fullscreen = luax_optboolean(L, 3, false);
	luax_pushboolean(L, size && instance->checkMode(width, height, fullscreen));
	return 1;
}

static int w_setMode(lua_State *L)
{
	int width = 0, height = 0;
	bool size = checkScreenSize(L, width, height);
	bool fullscreen = luax_optboolean(L, 3, false);
	bool vsync = luax_optboolean(L, 4, true);
	// Checked like a number and never used, so never converted.
	luaL_optnumber(L, 5, 0);
	luax_pushboolean(L, size && instance->setMode(width, height, fullscreen, vsync, 0));
	return 1;
}

static int w_getModes(lua_State *L)
{
	SDL_Rect **modes = instance->getModes();
	if (modes == nullptr)
		return 0;

	lua_newtable(L);
	for (int i = 0; modes[i] != nullptr; i++)
	{
		lua_newtable(L);
		lua_pushinteger(L, modes[i]->w);
		lua_setfield(L, -2, "width");
		lua_pushinteger(L, modes[i]->h);
		lua_setfield(L, -2, "height");
		lua_rawseti(L, -2, i + 1);
	}
	return 1;
}

static int w_present(lua_State *)
{
	instance->present();
	return 0;
}

static int w_clear(lua_State *)
{
	instance->clear();
	return 0;
}

// Colour component i (from 0) at idx: the low 8 bits of the truncated
// number, so 256 gives 0 and -1 gives 255. Components past the third are
// optional and default to 255.
static int checkComponent(lua_State *L, int idx, int i)
{
	return i < 3 ? luax_checkcomponent(L, idx) : luax_optcomponent(L, idx, 255);
}

// Reads count colour components into components, either from the table that
// is the only argument or from the arguments themselves.
static void readColor(lua_State *L, int count, int components[4])
{
	if (lua_istable(L, 1))
	{
		for (int i = 0; i < count; i++)
		{
			// Indexes whatever is on top of the stack: the table when it is
			// the only argument.
			lua_pushinteger(L, i + 1);
			lua_gettable(L, -2);
			components[i] = checkComponent(L, -1, i);
			lua_pop(L, 1);
		}
		return;
	}
	for (int i = 0; i < count; i++)
		components[i] = checkComponent(L, i + 1, i);
}

static int w_setBackgroundColor(lua_State *L)
{
	int c[4];
	readColor(L, 3, c);
	instance->setBackgroundColor(c[0], c[1], c[2]);
	return 0;
}

static int w_setColor(lua_State *L)
{
	int c[4];
	readColor(L, 4, c);
	instance->setColor(c[0], c[1], c[2], c[3]);
	return 0;
}

// A transform that only moves leaves shapes to the untransformed calls, with
// their points moved before the coordinate rule; any other is drawn through
// the mapped polygon. The identity moves by 0, which changes no coordinate.
static const Transform &transform()
{
	return sdl::Target::getTransform();
}

static int w_rectangle(lua_State *L)
{
	Graphics::DrawMode mode = checkDrawMode(L, 1, "Incorrect draw mode %s");
	const Transform &t = transform();
	if (!t.isTranslation())
	{
		lua_Number x = luax_checknumber(L, 2), y = luax_checknumber(L, 3);
		lua_Number width = luax_checknumber(L, 4), height = luax_checknumber(L, 5);
		instance->transformedRectangle(mode, x, y, width, height);
		return 0;
	}
	Sint16 x = luax_tocoordinate(luax_checknumber(L, 2) + t.getTranslateX());
	Sint16 y = luax_tocoordinate(luax_checknumber(L, 3) + t.getTranslateY());
	Sint16 width = luax_checkcoordinate(L, 4);
	Sint16 height = luax_checkcoordinate(L, 5);
	instance->rectangle(mode, x, y, width, height);
	return 0;
}

static int w_circle(lua_State *L)
{
	Graphics::DrawMode mode = checkDrawMode(L, 1, "Incorrect draw mode %s");
	const Transform &t = transform();
	if (!t.isTranslation())
	{
		lua_Number x = luax_checknumber(L, 2), y = luax_checknumber(L, 3), radius = luax_checknumber(L, 4);
		luaL_checknumber(L, 5);
		instance->transformedCircle(mode, x, y, radius);
		return 0;
	}
	Sint16 x = luax_tocoordinate(luax_checknumber(L, 2) + t.getTranslateX());
	Sint16 y = luax_tocoordinate(luax_checknumber(L, 3) + t.getTranslateY());
	Sint16 radius = luax_checkcoordinate(L, 4);
	// The number of points is required but SDL_gfx draws true circles.
	luaL_checknumber(L, 5);
	instance->circle(mode, x, y, radius);
	return 0;
}

// One segment of a line, through the transform.
static void segment(lua_Number x1, lua_Number y1, lua_Number x2, lua_Number y2)
{
	const Transform &t = transform();
	if (!t.isTranslation())
	{
		instance->transformedLine(x1, y1, x2, y2);
		return;
	}
	double dx = t.getTranslateX(), dy = t.getTranslateY();
	instance->line(
		luax_tocoordinate(x1 + dx), luax_tocoordinate(y1 + dy), luax_tocoordinate(x2 + dx), luax_tocoordinate(y2 + dy));
}

// line with one argument (a table) or more than four (a series of numbers):
// connected segments, each one line call.
static int polyline(lua_State *L)
{
	if (!instance->isCreated() && instance->getCanvas() == nullptr)
		return 0;

	int n = lua_gettop(L);
	bool table = n == 1;
	if (table)
	{
		if (!lua_istable(L, 1))
			return luaL_error(L, "Function requires a table or series of numbers");
		n = (int) lua_objlen(L, 1);
	}
	if (n % 2 != 0)
		return luaL_error(L, "Number of vertices must be a multiple of two");

	if (!table)
	{
		for (int i = 3; i < n; i += 2)
			segment(lua_tonumber(L, i - 2), lua_tonumber(L, i - 1), lua_tonumber(L, i), lua_tonumber(L, i + 1));
		return 0;
	}

	// Values in traversal order: the first pair starts the line, each later
	// pair ends a segment and starts the next. An unpaired last value is
	// ignored.
	lua_Number lastX = 0;
	lua_Number lastY = 0;
	lua_Number pendingX = 0;
	int values = 0;
	lua_pushnil(L);
	while (lua_next(L, 1) != 0)
	{
		lua_Number c = lua_tonumber(L, -1);
		lua_pop(L, 1);
		if (values % 2 == 0)
			pendingX = c;
		else
		{
			if (values > 1)
				segment(lastX, lastY, pendingX, c);
			lastX = pendingX;
			lastY = c;
		}
		values++;
	}
	return 0;
}

static int w_line(lua_State *L)
{
	int n = lua_gettop(L);
	if (n == 1 || n > 4)
		return polyline(L);
	lua_Number x1 = luax_checknumber(L, 1);
	lua_Number y1 = luax_checknumber(L, 2);
	lua_Number x2 = luax_checknumber(L, 3);
	lua_Number y2 = luax_checknumber(L, 4);
	segment(x1, y1, x2, y2);
	return 0;
}

static int w_point(lua_State *L)
{
	lua_Number x = luax_checknumber(L, 1);
	lua_Number y = luax_checknumber(L, 2);
	const Transform &t = transform();
	if (!t.isTranslation())
		instance->transformedPoint(x, y);
	else
		instance->point(luax_tocoordinate(x + t.getTranslateX()), luax_tocoordinate(y + t.getTranslateY()));
	return 0;
}

static int w_triangle(lua_State *L)
{
	Graphics::DrawMode mode = checkDrawMode(L, 1, "Incorrect draw mode %s");
	lua_Number xs[3], ys[3];
	for (int i = 0; i < 3; i++)
	{
		xs[i] = luax_checknumber(L, 2 + 2 * i);
		ys[i] = luax_checknumber(L, 3 + 2 * i);
	}
	const Transform &t = transform();
	if (!t.isTranslation())
	{
		instance->transformedPolygon(mode, xs, ys, 3);
		return 0;
	}
	double dx = t.getTranslateX(), dy = t.getTranslateY();
	instance->triangle(mode, luax_tocoordinate(xs[0] + dx), luax_tocoordinate(ys[0] + dy),
		luax_tocoordinate(xs[1] + dx), luax_tocoordinate(ys[1] + dy), luax_tocoordinate(xs[2] + dx),
		luax_tocoordinate(ys[2] + dy));
	return 0;
}

// A polygon's coordinate by the low 16 bits rule (see luax_tolow16).
static Sint16 toLow16(lua_Number n)
{
	unsigned low = 0;
	if (!luax_numbertowrapped(n, 16, low))
		return 0;
	return (Sint16) (low < 0x8000 ? (int) low : (int) low - 0x10000);
}

// Polygons up to this many vertices are read into arrays on the C stack;
// larger ones into a Lua-owned buffer, so no error can skip a C++ destructor.
static const int POLYGON_STACK_VERTICES = 64;

static int w_polygon(lua_State *L)
{
	int argc = lua_gettop(L);
	if (argc < 2)
		return luaL_error(L, "Error: function needs at least two parameters.");
	Graphics::DrawMode mode = checkDrawMode(L, 1, "Invalid draw mode: %s");

	bool table = false;
	int coordinates = 0;
	if (lua_isnumber(L, 2))
	{
		coordinates = argc - 1;
		if (coordinates <= 5)
			return luaL_error(L, "Error: function requires at least 3 vertices.");
	}
	else if (lua_istable(L, 2))
	{
		table = true;
		coordinates = (int) lua_objlen(L, 2);
	}
	else
		return luaL_error(L, "Error: number type or table expected.");
	if (coordinates % 2 != 0)
		return luaL_error(L, "Error: number of vertices must be a multiple of two.");

	// The numbers first, as doubles, then the coordinates they become.
	int capacity = coordinates / 2;
	lua_Number numberBuffer[2 * POLYGON_STACK_VERTICES];
	Sint16 stackBuffer[2 * POLYGON_STACK_VERTICES];
	lua_Number *nx = numberBuffer;
	Sint16 *xs = stackBuffer;
	if (capacity > POLYGON_STACK_VERTICES)
	{
		nx = (lua_Number *) lua_newuserdata(L, 2 * capacity * sizeof(lua_Number));
		xs = (Sint16 *) lua_newuserdata(L, 2 * capacity * sizeof(Sint16));
	}
	lua_Number *ny = nx + capacity;
	Sint16 *ys = xs + capacity;

	int read = 0;
	if (table)
	{
		lua_pushnil(L);
		while (read < coordinates && lua_next(L, 2) != 0)
		{
			lua_Number c = lua_tonumber(L, -1);
			lua_pop(L, 1);
			if (read % 2 == 0)
				nx[read / 2] = c;
			else
				ny[read / 2] = c;
			read++;
		}
	}
	else
	{
		for (; read < coordinates; read++)
		{
			lua_Number c = lua_tonumber(L, read + 2);
			if (read % 2 == 0)
				nx[read / 2] = c;
			else
				ny[read / 2] = c;
		}
	}

	const Transform &t = transform();
	if (!t.isTranslation())
	{
		instance->transformedPolygon(mode, nx, ny, read / 2);
		return 0;
	}
	double dx = t.getTranslateX(), dy = t.getTranslateY();
	for (int i = 0; i < read / 2; i++)
	{
		xs[i] = toLow16(nx[i] + dx);
		ys[i] = toLow16(ny[i] + dy);
	}
	instance->polygon(mode, xs, ys, read / 2);
	return 0;
}

static int w_setCaption(lua_State *L)
{
	instance->setCaption(luaL_checkstring(L, 1));
	return 0;
}

static int w_getCaption(lua_State *L)
{
	lua_pushstring(L, instance->getCaption());
	return 1;
}

static int w_getWidth(lua_State *L)
{
	lua_pushnumber(L, instance->getWidth());
	return 1;
}

static int w_getHeight(lua_State *L)
{
	lua_pushnumber(L, instance->getHeight());
	return 1;
}

static int w_isCreated(lua_State *L)
{
	luax_pushboolean(L, instance->isCreated());
	return 1;
}

static int w_newImage(lua_State *L)
{
	if (lua_isstring(L, 1))
		luax_convobj(L, 1, "filesystem", "newFile");
	if (luax_istype(L, 1, FILESYSTEM_FILE_T) || (luax_istype(L, 1, DATA_T) && !luax_istype(L, 1, IMAGE_IMAGE_DATA_T)))
		luax_convobj(L, 1, "image", "newImageData");
	image::ImageData *data = image::luax_checkimagedata(L, 1);

	if (luax_pushnew(L, "Image", GRAPHICS_IMAGE_T, [&]() { return instance->newImage(data); }) == nullptr)
		return luaL_error(L, "Could not load image.");
	return 1;
}

// The optional angle, scales and origin of draw and drawq, from argument idx
// on: angle 0, sx 1, sy the same as sx, origin (0, 0).
struct DrawArguments
{
	float angle, sx, sy, ox, oy;
};

static DrawArguments optDrawArguments(lua_State *L, int idx)
{
	int top = lua_gettop(L);
	DrawArguments t;
	t.angle = (float) luax_optnumber(L, idx, top, 0);
	t.sx = (float) luax_optnumber(L, idx + 1, top, 1);
	t.sy = (float) luax_optnumber(L, idx + 2, top, t.sx);
	t.ox = (float) luax_optnumber(L, idx + 3, top, 0);
	t.oy = (float) luax_optnumber(L, idx + 4, top, 0);
	return t;
}

static int w_draw(lua_State *L)
{
	Drawable *drawable = luax_checktype<Drawable>(L, 1, "Drawable", GRAPHICS_DRAWABLE_T);
	int top = lua_gettop(L);
	float x = (float) luax_optnumber(L, 2, top, 0);
	float y = (float) luax_optnumber(L, 3, top, 0);
	DrawArguments t = optDrawArguments(L, 4);
	luax_catchexcept(L, [&]() { drawable->draw(x, y, t.angle, t.sx, t.sy, t.ox, t.oy); });
	return 0;
}

static int w_newQuad(lua_State *L)
{
	int x = luax_checkint(L, 1);
	int y = luax_checkint(L, 2);
	int w = luax_checkint(L, 3);
	int h = luax_checkint(L, 4);
	int sw = luax_checkint(L, 5);
	int sh = luax_checkint(L, 6);

	if (luax_pushnew(L, "Quad", GRAPHICS_QUAD_T, [&]() { return instance->newQuad(x, y, w, h, sw, sh); }) == nullptr)
		return luaL_error(L, "Could not create frame.");
	return 1;
}

static int w_drawq(lua_State *L)
{
	sdl::Image *image = luax_checkimage(L, 1);
	sdl::Quad *quad = luax_checkframe(L, 2);
	float x = (float) luax_checknumber(L, 3);
	float y = (float) luax_checknumber(L, 4);
	DrawArguments t = optDrawArguments(L, 5);
	luax_catchexcept(L, [&]() { image->drawq(quad, x, y, t.angle, t.sx, t.sy, t.ox, t.oy); });
	return 0;
}

static int w_newScreenshot(lua_State *L)
{
	image::luax_pushimagedata(L, [&]() { return instance->newScreenshot(); });
	return 1;
}

static int w_getColor(lua_State *L)
{
	sdl::Color c = instance->getColor();
	lua_pushinteger(L, c.r);
	lua_pushinteger(L, c.g);
	lua_pushinteger(L, c.b);
	lua_pushinteger(L, c.a);
	return 4;
}

static int w_getBackgroundColor(lua_State *L)
{
	sdl::Color c = instance->getBackgroundColor();
	lua_pushinteger(L, c.r);
	lua_pushinteger(L, c.g);
	lua_pushinteger(L, c.b);
	return 3;
}

static int w_push(lua_State *L)
{
	luax_catchexcept(L, [&]() { instance->push(); });
	return 0;
}

static int w_pop(lua_State *L)
{
	luax_catchexcept(L, [&]() { instance->pop(); });
	return 0;
}

// A finite number at idx: a transform holding NaN or an infinity would send
// every later drawing nowhere.
static lua_Number checkFinite(lua_State *L, int idx)
{
	lua_Number n = luax_checknumber(L, idx);
	if (!std::isfinite(n))
		luaL_argerror(L, idx, "number out of range");
	return n;
}

static int w_translate(lua_State *L)
{
	lua_Number dx = checkFinite(L, 1);
	lua_Number dy = checkFinite(L, 2);
	instance->translate(dx, dy);
	return 0;
}

static int w_rotate(lua_State *L)
{
	instance->rotate(checkFinite(L, 1));
	return 0;
}

static int w_scale(lua_State *L)
{
	lua_Number sx = checkFinite(L, 1);
	lua_Number sy = lua_isnoneornil(L, 2) ? sx : checkFinite(L, 2);
	instance->scale(sx, sy);
	return 0;
}

static int w_origin(lua_State *)
{
	instance->origin();
	return 0;
}

static int w_setScissor(lua_State *L)
{
	if (lua_gettop(L) == 0)
	{
		instance->setScissor();
		return 0;
	}
	int x = luax_checkint(L, 1);
	int y = luax_checkint(L, 2);
	int width = luax_checkint(L, 3);
	int height = luax_checkint(L, 4);
	if (width < 0)
		luaL_argerror(L, 3, "width must not be negative");
	if (height < 0)
		luaL_argerror(L, 4, "height must not be negative");
	instance->setScissor(x, y, width, height);
	return 0;
}

static int w_getScissor(lua_State *L)
{
	int x = 0, y = 0, width = 0, height = 0;
	if (!instance->getScissor(x, y, width, height))
		return 0;
	lua_pushinteger(L, x);
	lua_pushinteger(L, y);
	lua_pushinteger(L, width);
	lua_pushinteger(L, height);
	return 4;
}

static int w_setLineWidth(lua_State *L)
{
	lua_Number width = luax_checknumber(L, 1);
	if (!(width > 0 && width <= sdl::Graphics::MAX_LINE_WIDTH))
		luaL_argerror(L, 1, "line width must be above 0 and at most 255");
	instance->setLineWidth((float) width);
	return 0;
}

static int w_getLineWidth(lua_State *L)
{
	lua_pushnumber(L, instance->getLineWidth());
	return 1;
}

static int w_newCanvas(lua_State *L)
{
	const int max = sdl::Canvas::MAX_SIDE;
	int width = luax_optintwithin(L, 1, instance->getWidth(), 1, max, "width");
	int height = luax_optintwithin(L, 2, instance->getHeight(), 1, max, "height");
	luax_pushnew(L, "Canvas", GRAPHICS_CANVAS_T, [&]() { return instance->newCanvas(width, height); });
	return 1;
}

static int w_setCanvas(lua_State *L)
{
	sdl::Canvas *canvas = lua_isnoneornil(L, 1) ? nullptr : luax_checkcanvas(L, 1);
	instance->setCanvas(canvas);
	return 0;
}

static int w_getCanvas(lua_State *L)
{
	sdl::Canvas *canvas = instance->getCanvas();
	if (canvas == nullptr)
		return 0;
	luax_pushretained(L, "Canvas", GRAPHICS_CANVAS_T, canvas);
	return 1;
}

// Argument 1, a Rasterizer or FontData, as font data (a rasterizer is made
// into font data in its place).
static font::FontData *checkFontData(lua_State *L)
{
	if (luax_istype(L, 1, FONT_RASTERIZER_T))
		luax_convobj(L, 1, "font", "newFontData");
	return font::luax_checkfontdata(L, 1);
}

// Argument 1, a font file name, File, Data, Rasterizer or FontData, as font
// data; a rasterizer made on the way gets argument 2 as its size.
static font::FontData *checkFontSource(lua_State *L)
{
	// A missing size must reach the rasterizer as nil.
	lua_settop(L, 2);
	if (lua_isstring(L, 1))
		luax_convobj(L, 1, "filesystem", "newFile");

	if (luax_istype(L, 1, FILESYSTEM_FILE_T))
	{
		filesystem::File *file = luax_totype<filesystem::File>(L, 1, "File", FILESYSTEM_FILE_T);
		luax_pushnew(L, "FileData", FILESYSTEM_FILE_DATA_T, [&]() { return file->read(); });
		lua_replace(L, 1);
	}

	if (luax_istype(L, 1, DATA_T) && !luax_istype(L, 1, FONT_FONT_DATA_T))
	{
		const int arguments[] = {1, 2};
		luax_convobj(L, arguments, 2, "font", "newRasterizer");
	}

	return checkFontData(L);
}

static void pushNewFont(lua_State *L, font::FontData *data)
{
	luax_pushnew(L, "Font", GRAPHICS_FONT_T, [&]() { return new sdl::Font(data); });
}

static int w_newFont1(lua_State *L)
{
	pushNewFont(L, checkFontSource(L));
	return 1;
}

static int w_setFont1(lua_State *L)
{
	const int size = luax_optint(L, 2, 12);
	if (luax_istype(L, 1, GRAPHICS_FONT_T))
	{
		sdl::Font *font = luax_checkfont(L, 1);
		luax_catchexcept(L, [&]() { instance->setFont(font); });
		return 0;
	}

	lua_settop(L, 1);
	lua_pushinteger(L, size);
	font::FontData *data = checkFontSource(L);
	luax_catchexcept(L, [&]() {
		StrongRef<sdl::Font> font(new sdl::Font(data));
		instance->setFont(font.get());
	});
	return 0;
}

static int w_getFont(lua_State *L)
{
	sdl::Font *font = instance->getFont();
	if (font == nullptr)
		return 0;
	luax_pushretained(L, "Font", GRAPHICS_FONT_T, font);
	return 1;
}

static int w_newImageFont(lua_State *L)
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

	pushNewFont(L, checkFontData(L));
	return 1;
}

static int w_print1(lua_State *L)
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
	sdl::Font *font = instance->getFont();
	if (font == nullptr)
		return 0;

	// Only the three-argument form breaks lines; the longer forms draw the
	// text as one line, line feeds included.
	luax_catchexcept(L, [&]() {
		if (argc == 3)
			font->printLines(text, x, y);
		else
			font->print(text, x, y, angle, sx, sy);
	});
	return 0;
}

static int w_printf1(lua_State *L)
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

	sdl::Font *font = instance->getFont();
	if (font == nullptr)
		return 0;
	luax_catchexcept(L, [&]() { font->printf(text, x, y, wrap, align); });
	return 0;
}

// In the module's final order, with the functions games get beyond the
// documented ones (the screenshot, the colour getters, the transform, the
// scissor, the line width and canvases) at the end.
static const luaL_Reg functions[] = {
	{"checkMode", w_checkMode},
	{"setMode", w_setMode},
	{"getModes", w_getModes},
	{"newImage", w_newImage},
	{"draw", w_draw},
	{"present", w_present},
	{"clear", w_clear},
	{"setBackgroundColor", w_setBackgroundColor},
	{"setColor", w_setColor},
	{"rectangle", w_rectangle},
	{"circle", w_circle},
	{"line", w_line},
	{"point", w_point},
	{"triangle", w_triangle},
	{"polygon", w_polygon},
	{"setCaption", w_setCaption},
	{"getCaption", w_getCaption},
	{"getWidth", w_getWidth},
	{"getHeight", w_getHeight},
	{"isCreated", w_isCreated},
	{"newQuad", w_newQuad},
	{"drawq", w_drawq},
	{"setFont1", w_setFont1},
	{"getFont", w_getFont},
	{"newFont1", w_newFont1},
	{"newImageFont", w_newImageFont},
	{"print1", w_print1},
	{"printf1", w_printf1},
	{"newScreenshot", w_newScreenshot},
	{"getColor", w_getColor},
	{"getBackgroundColor", w_getBackgroundColor},
	{"push", w_push},
	{"pop", w_pop},
	{"translate", w_translate},
	{"rotate", w_rotate},
	{"scale", w_scale},
	{"origin", w_origin},
	{"setScissor", w_setScissor},
	{"getScissor", w_getScissor},
	{"setLineWidth", w_setLineWidth},
	{"getLineWidth", w_getLineWidth},
	{"newCanvas", w_newCanvas},
	{"setCanvas", w_setCanvas},
	{"getCanvas", w_getCanvas},
	{nullptr, nullptr},
};

// The object types of the module, registered in this order.
static const lua_CFunction types[] = {
	luaopen_image,
	luaopen_frame,
	luaopen_font,
	luaopen_canvas,
	nullptr,
};

// Stands in for a function of the module in a state on another thread;
// upvalue 1 is the function's name.
static int w_mainThreadOnly(lua_State *L)
{
	return luaL_error(
		L, "kivo.graphics.%s can only be used from the main thread.", lua_tostring(L, lua_upvalueindex(1)));
}

// The graphics script defines newFont, setFont, print and printf in the
// module, with the built-in default font.
static const EmbeddedScript script = {"graphics.lua", &embedded::graphics_lua};

static const Backend<sdl::Graphics> backends[] = {luax_backend<sdl::Graphics, sdl::Graphics>, nullptr};

// The names the graphics script adds to the module.
static const char *const scriptFunctions[] = {"newFont", "setFont", "print", "printf", nullptr};

static void setMainThreadOnly(lua_State *L, const char *name)
{
	lua_pushstring(L, name);
	lua_pushcclosure(L, w_mainThreadOnly, 1);
	lua_setfield(L, -2, name);
}

// The module in a state on another thread: SDL video belongs to the main
// thread, so every function raises an error there instead, and no module
// instance is made or taken. The object types are registered, so images,
// quads and fonts sent from the main state keep their methods.
static int openOffMainThread(lua_State *L)
{
	luax_insistglobal(L, "kivo");
	lua_newtable(L);
	for (const luaL_Reg *f = functions; f->name != nullptr; f++)
		setMainThreadOnly(L, f->name);
	for (const char *const *name = scriptFunctions; *name != nullptr; name++)
		setMainThreadOnly(L, *name);
	for (const lua_CFunction *t = types; *t != nullptr; t++)
		(*t)(L);
	lua_setfield(L, -2, "graphics");
	lua_pop(L, 1);
	return 0;
}

} // graphics
} // kivo

extern "C" int luaopen_kivo_graphics(lua_State *L)
{
	using namespace kivo;
	if (!luax_ismainthread())
		return graphics::openOffMainThread(L);
	WrappedModule w = {nullptr, "graphics", MODULE_T, graphics::functions, graphics::types};
	return luax_openmodule(L, graphics::instance, w, graphics::backends, &graphics::script);
}
