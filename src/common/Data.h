#ifndef KIVO_COMMON_DATA_H
#define KIVO_COMMON_DATA_H

#include "common/Object.h"

namespace kivo
{

// A readable block of bytes: file contents, pixels, samples, glyphs.
class Data : public Object
{
public:
	virtual ~Data() {}

	// The first byte of the block.
	virtual void *getData() const = 0;
	// The length of the block in bytes.
	virtual int getSize() const = 0;
};

} // kivo

#endif // KIVO_COMMON_DATA_H
