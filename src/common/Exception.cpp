/*
 * Keeps the formatted text inside the object, so a copy stays valid after the original is gone.
 */
#include "common/Exception.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace kivo
{

Exception::Exception(const char *fmt, ...)
{
	va_list args;
	va_start(args, fmt);
	vsnprintf(message, BUFFER_SIZE, fmt, args);
	va_end(args);
}

Exception::Exception(const Exception &other)
	: std::exception(other)
{
	memcpy(message, other.message, BUFFER_SIZE);
}

const char *Exception::what() const throw()
{
	// The pointer is good only while this exception lives.
	return message;
}

} // kivo
