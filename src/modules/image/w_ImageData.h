#ifndef KIVO_IMAGE_W_IMAGE_DATA_H
#define KIVO_IMAGE_W_IMAGE_DATA_H

#include "common/binding.h"
#include "modules/image/ImageData.h"
#include "modules/image/w_Image.h"

namespace kivo
{
namespace image
{

ImageData *luax_checkimagedata(lua_State *L, int idx);

int luaopen_imagedata(lua_State *L);

// Pushes an "ImageData" userdata for the image data make() creates (see
// luax_pushnew). The type's methods are registered first when no one has
// done so yet, so engine code may hand out image data even where kivo.image
// was never loaded.
template <typename F>
ImageData *luax_pushimagedata(lua_State *L, const F &make)
{
	luax_ensureregistered(L, "ImageData", luaopen_imagedata);
	return luax_pushnew(L, "ImageData", IMAGE_IMAGE_DATA_T, make);
}

// imageData:encode(format), also kivo.image.newEncodedImageData(imageData,
// format): the arguments are the same.
int w_ImageData_encode(lua_State *L);

} // image
} // kivo

#endif // KIVO_IMAGE_W_IMAGE_DATA_H
