#ifndef KIVO_IMAGE_W_ENCODED_IMAGE_DATA_H
#define KIVO_IMAGE_W_ENCODED_IMAGE_DATA_H

#include "common/runtime.h"
#include "modules/image/EncodedImageData.h"

namespace kivo
{
namespace image
{

EncodedImageData *luax_checkencodedimagedata(lua_State *L, int idx);
// Pushes data as an "EncodedImageData" userdata that takes over the caller's
// reference.
void luax_pushencodedimagedata(lua_State *L, EncodedImageData *data);
int luaopen_encodedimagedata(lua_State *L);

} // image
} // kivo

#endif // KIVO_IMAGE_W_ENCODED_IMAGE_DATA_H
