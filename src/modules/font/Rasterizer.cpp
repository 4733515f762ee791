/*
 * Returns the metrics that derived rasterizers store in the protected fields, zero until they set
 * them.
 */
#include "modules/font/Rasterizer.h"

namespace kivo
{
namespace font
{

int Rasterizer::getHeight() const
{
	return height;
}

int Rasterizer::getAdvance() const
{
	return advance;
}

int Rasterizer::getAscent() const
{
	return ascent;
}

int Rasterizer::getDescent() const
{
	return descent;
}

} // font
} // kivo
