/*
 * Declares the version strings, whose values are set in version.cpp.
 */
#ifndef KIVO_COMMON_VERSION_H
#define KIVO_COMMON_VERSION_H

namespace kivo
{

extern const char *VERSION_STR;
extern const char *VERSION_CODENAME;

} // kivo

#endif // KIVO_COMMON_VERSION_H
