#ifndef KIVO_IMAGE_SDL_PICTURE_DECODER_H
#define KIVO_IMAGE_SDL_PICTURE_DECODER_H

#include <SDL.h>

#include <string>

namespace kivo
{
namespace image
{
namespace sdl
{

// Decodes a picture file held in memory with SDL_image, recognising the
// format from the bytes alone. Damaged files are refused before SDL_image
// sees them where its readers would misbehave (see PictureCheck), and reads
// past the end of the bytes yield zeros instead of leaving the readers'
// variables unset. XPM files are refused: SDL_image's XPM reader cannot be
// made safe from the outside.
class PictureDecoder
{
public:
	// The decoded surface, which the caller frees; null with the reason in
	// error when the bytes cannot be decoded.
	static SDL_Surface *decode(const void *bytes, int size, std::string &error);

private:
	static SDL_RWops *openStream(const unsigned char *bytes, int size);
	static bool hasKnownSignature(SDL_RWops *rw);
};

} // sdl
} // image
} // kivo

#endif // KIVO_IMAGE_SDL_PICTURE_DECODER_H
