#ifndef KIVO_IMAGE_SDL_IMAGE_H
#define KIVO_IMAGE_SDL_IMAGE_H

#include "modules/image/Image.h"

namespace kivo
{
namespace image
{
namespace sdl
{

// The image module on SDL_image, which decodes PNG, JPEG, BMP, TGA, GIF
// and the other formats it knows.
class Image : public image::Image
{
public:
	const char *getName() const;

	image::ImageData *newImageData(filesystem::File *file);
	image::ImageData *newImageData(Data *data);
	image::ImageData *newImageData(int width, int height);
	image::ImageData *newImageData(int width, int height, void *pixels);
};

} // sdl
} // image
} // kivo

#endif // KIVO_IMAGE_SDL_IMAGE_H
