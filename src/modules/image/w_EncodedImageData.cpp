/*
 * Gives Lua the EncodedImageData type, whose pointer and size methods are the shared Data ones and
 * whose format is reported by name.
 */
#include "modules/image/w_EncodedImageData.h"

#include "common/w_Data.h"
#include "modules/image/w_Image.h"

namespace kivo
{
namespace image
{

EncodedImageData *luax_checkencodedimagedata(lua_State *L, int idx)
{
	return luax_checktype<EncodedImageData>(L, idx, "EncodedImageData", IMAGE_ENCODED_IMAGE_DATA_T);
}

static int w_EncodedImageData_getFormat(lua_State *L)
{
	EncodedImageData *t = luax_checkencodedimagedata(L, 1);
	const char *name = nullptr;
	// A format with no name returns no values to Lua instead of raising an error.
	if (!EncodedImageData::getConstant(t->getFormat(), name))
		return 0;
	lua_pushstring(L, name);
	return 1;
}

static const luaL_Reg functions[] = {
	{"getPointer", w_Data_getPointer},
	{"getSize", w_Data_getSize},
	{"getFormat", w_EncodedImageData_getFormat},
	{nullptr, nullptr},
};

int luaopen_encodedimagedata(lua_State *L)
{
	return luax_register_type(L, "EncodedImageData", functions);
}

} // image
} // kivo
