#ifndef KIVO_IMAGE_ENCODER_H
#define KIVO_IMAGE_ENCODER_H

#include "modules/image/EncodedImageData.h"

#include <cstdint>

namespace kivo
{
namespace image
{

// Writes width x height pixel words (see packPixel) as a 32-bit picture
// file with alpha: an uncompressed BMP with a version 4 header and bit field
// masks, an uncompressed true-colour TGA (both store rows bottom to top, as
// most readers expect), or a PNG of 8-bit RGBA compressed by libpng. The
// result owns its bytes.
EncodedImageData *encodePixels(const uint32_t *words, int width, int height, EncodedImageData::Format format);

} // image
} // kivo

#endif // KIVO_IMAGE_ENCODER_H
