#ifndef KIVO_IMAGE_W_IMAGE_DATA_H
#define KIVO_IMAGE_W_IMAGE_DATA_H

#include "common/runtime.h"
#include "modules/image/ImageData.h"

namespace kivo
{
namespace image
{

ImageData *luax_checkimagedata(lua_State *L, int idx);

// Pushes data as an "ImageData" userdata that takes over the caller's
// reference. The type's methods are registered first when no one has done so
// yet, so engine code may hand out image data even where kivo.image was never
// loaded.
void luax_pushimagedata(lua_State *L, ImageData *data);

// imageData:encode(format), also kivo.image.newEncodedImageData(imageData,
// format): the arguments are the same.
int w_ImageData_encode(lua_State *L);

int luaopen_imagedata(lua_State *L);

} // image
} // kivo

#endif // KIVO_IMAGE_W_IMAGE_DATA_H
