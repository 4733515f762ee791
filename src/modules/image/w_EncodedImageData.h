#ifndef KIVO_IMAGE_W_ENCODED_IMAGE_DATA_H
#define KIVO_IMAGE_W_ENCODED_IMAGE_DATA_H

#include "common/binding.h"
#include "modules/image/EncodedImageData.h"
#include "modules/image/w_Image.h"

namespace kivo
{
namespace image
{

EncodedImageData *luax_checkencodedimagedata(lua_State *L, int idx);
int luaopen_encodedimagedata(lua_State *L);

// Pushes an "EncodedImageData" userdata for what make() creates (see
// luax_pushnew), registering the type first where needed.
template <typename F>
EncodedImageData *luax_pushencodedimagedata(lua_State *L, const F &make)
{
	luax_ensureregistered(L, "EncodedImageData", luaopen_encodedimagedata);
	return luax_pushnew(L, "EncodedImageData", IMAGE_ENCODED_IMAGE_DATA_T, make);
}

} // image
} // kivo

#endif // KIVO_IMAGE_W_ENCODED_IMAGE_DATA_H
