/*
 * Gives Lua the function that creates image data from a size, from encoded bytes or from a file,
 * and opens the module that holds it. Each creation is wrapped in a lambda and handed to
 * luax_pushimagedata, which registers the userdata type before running it. The lambdas call
 * through the shared instance, so the module must be opened first.
 */
#include "modules/image/w_Image.h"

#include "modules/filesystem/w_File.h"
#include "modules/image/sdl/Image.h"
#include "modules/image/w_EncodedImageData.h"
#include "modules/image/w_ImageData.h"

namespace kivo
{
namespace image
{

// The one image module of the process, shared by every Lua state.
static sdl::Image *instance = nullptr;

void luax_ensureregistered(lua_State *L, const char *name, lua_CFunction registerType)
{
	luaL_getmetatable(L, name);
	bool registered = false;
	if (lua_istable(L, -1))
	{
		// A metatable without __gc still counts as unregistered, so its mere presence is not
		// enough.
		lua_getfield(L, -1, "__gc");
		registered = !lua_isnil(L, -1);
		lua_pop(L, 1);
	}
	// luaL_getmetatable pushes nil for an unknown name, so there is one value to pop either way.
	lua_pop(L, 1);
	if (!registered)
		registerType(L);
}

static int w_newImageData(lua_State *L)
{
	// lua_isnumber also accepts numeric strings: "64" is taken as a width, not as a file name.
	if (lua_isnumber(L, 1))
	{
		int width = luax_checkint(L, 1);
		int height = luax_checkint(L, 2);
		luax_pushimagedata(L, [&]() { return instance->newImageData(width, height); });
	}
	else if (luax_istype(L, 1, DATA_T))
	{
		Data *encoded = luax_totype<Data>(L, 1, "Data", DATA_T);
		luax_pushimagedata(L, [&]() { return instance->newImageData(encoded); });
	}
	else
	{
		if (lua_isstring(L, 1))
			luax_convobj(L, 1, "filesystem", "newFile");
		filesystem::File *file = filesystem::luax_checkfile(L, 1);
		luax_pushimagedata(L, [&]() { return instance->newImageData(file); });
	}
	return 1;
}

static const luaL_Reg functions[] = {
	{"newImageData", w_newImageData},
	{"newEncodedImageData", w_ImageData_encode},
	{nullptr, nullptr},
};

static const lua_CFunction types[] = {
	luaopen_imagedata,
	luaopen_encodedimagedata,
	nullptr,
};

} // image
} // kivo

extern "C" int luaopen_kivo_image(lua_State *L)
{
	using namespace kivo;
	WrappedModule w;
	w.module = nullptr;
	w.name = "image";
	w.flags = MODULE_IMAGE_T;
	w.functions = image::functions;
	w.types = image::types;
	return luax_openmodule(L, image::instance, w);
}
