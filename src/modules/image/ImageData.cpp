#include "modules/image/ImageData.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kivo
{
namespace image
{

bool ImageData::inside(int x, int y) const
{
	return x >= 0 && x < getWidth() && y >= 0 && y < getHeight();
}

void ImageData::paste(ImageData *src, int dx, int dy, int sx, int sy, int sw, int sh)
{
	// The columns j with 0 <= j < sw, 0 <= dx + j < width and
	// 0 <= sx + j < source width, likewise the rows; 64-bit so that no sum
	// of coordinates can overflow.
	const int64_t width = getWidth(), height = getHeight();
	const int64_t srcWidth = src->getWidth(), srcHeight = src->getHeight();
	const int64_t firstColumn = std::max<int64_t>({0, -int64_t(dx), -int64_t(sx)});
	const int64_t endColumn = std::min<int64_t>({sw, width - dx, srcWidth - sx});
	const int64_t firstRow = std::max<int64_t>({0, -int64_t(dy), -int64_t(sy)});
	const int64_t endRow = std::min<int64_t>({sh, height - dy, srcHeight - sy});
	if (firstColumn >= endColumn || firstRow >= endRow)
		return;

	uint32_t *to = (uint32_t *) getData();
	const uint32_t *from = (const uint32_t *) src->getData();
	const int64_t columns = endColumn - firstColumn;
	for (int64_t i = firstRow; i < endRow; i++)
	{
		uint32_t *toRow = to + (dy + i) * width + dx + firstColumn;
		const uint32_t *fromRow = from + (sy + i) * srcWidth + sx + firstColumn;
		if (src != this)
		{
			memcpy(toRow, fromRow, columns * sizeof(uint32_t));
			continue;
		}
		// Within one image the rectangles may overlap; copying forwards one
		// pixel at a time lets earlier copies feed later ones, as the
		// documented order says.
		for (int64_t j = 0; j < columns; j++)
			toRow[j] = fromRow[j];
	}
}

} // image
} // kivo
