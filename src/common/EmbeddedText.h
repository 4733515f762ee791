#ifndef KIVO_COMMON_EMBEDDED_TEXT_H
#define KIVO_COMMON_EMBEDDED_TEXT_H

#include <cstddef>

namespace kivo
{

// A block of text compiled into the executable (scripts, Lua modules).
// The bytes are followed by a terminating zero that size does not count.
struct EmbeddedText
{
	const char *data;
	size_t size;
};

} // kivo

#endif // KIVO_COMMON_EMBEDDED_TEXT_H
