#ifndef KIVO_COMMON_EXCEPTION_H
#define KIVO_COMMON_EXCEPTION_H

#include <exception>

namespace kivo
{

// The one error type engine code throws. The message is formatted like printf
// into a fixed buffer and cut to its first 255 bytes.
class Exception : public std::exception
{
public:
	static const int BUFFER_SIZE = 256;

	Exception(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
	Exception(const Exception &other);
	virtual ~Exception() throw() {}

	virtual const char *what() const throw();

private:
	char message[BUFFER_SIZE];
};

} // kivo

#endif // KIVO_COMMON_EXCEPTION_H
