#ifndef KIVO_IMAGE_PIXEL_H
#define KIVO_IMAGE_PIXEL_H

#include <cstdint>

namespace kivo
{
namespace image
{

// One RGBA pixel, each component a byte.
struct pixel
{
	unsigned char r, g, b, a;
};

// The storage word of a pixel: red in the most significant byte, then green,
// blue, and alpha in the least significant byte. Image data keeps one such
// word per pixel in the machine's byte order.
inline uint32_t packPixel(pixel p)
{
	return (uint32_t(p.r) << 24) | (uint32_t(p.g) << 16) | (uint32_t(p.b) << 8) | uint32_t(p.a);
}

inline pixel unpackPixel(uint32_t word)
{
	pixel p;
	p.r = (unsigned char) (word >> 24);
	p.g = (unsigned char) (word >> 16);
	p.b = (unsigned char) (word >> 8);
	p.a = (unsigned char) word;
	return p;
}

} // image
} // kivo

#endif // KIVO_IMAGE_PIXEL_H
