#ifndef KIVO_IMAGE_PICTURE_CHECK_H
#define KIVO_IMAGE_PICTURE_CHECK_H

#include <cstdint>
#include <vector>

namespace kivo
{
namespace image
{

// Structural checks of picture files, made before SDL_image sees them. Its
// BMP, GIF, PCX and TGA readers trust the sizes a file claims and do not
// notice when the file ends early: they then decode garbage, allocate huge
// surfaces, loop forever or read and write out of bounds. libjpeg decodes a file cut
// inside its scan data and fills the rest with grey. These checks refuse
// such files; a file that passes has all the bytes its headers promise.
class PictureCheck
{
public:
	// For bytes with a BMP, GIF, JPEG or PCX signature: null when they look
	// whole, else the reason to refuse them. Null for other formats.
	static const char *findDamage(const unsigned char *bytes, int size);

	// Whether bytes form a TGA file SDL_image can read safely: a known
	// image type and all the pixel data its header promises.
	static bool isSoundTGA(const unsigned char *bytes, int size);

private:
	static bool isSoundBMP(const unsigned char *bytes, int size);
	static bool isSoundJPEG(const unsigned char *bytes, int size);
	static bool isSoundGIF(const unsigned char *bytes, int size);
	static bool isSoundPCX(const unsigned char *bytes, int size);
	// Appends a chain of GIF data sub-blocks starting at position to out
	// and moves position past it; false when the chain runs past the end.
	static bool readSubBlocks(const unsigned char *bytes, int size, int &position, std::vector<unsigned char> *out);
	// Whether a GIF image's LZW code stream is well formed: every code
	// refers to a table entry that exists, so the decoder's chains stay
	// finite.
	static bool isSoundLZW(const std::vector<unsigned char> &stream, int minimumCodeSize);
};

} // image
} // kivo

#endif // KIVO_IMAGE_PICTURE_CHECK_H
