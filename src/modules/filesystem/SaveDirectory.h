#ifndef KIVO_FILESYSTEM_SAVE_DIRECTORY_H
#define KIVO_FILESYSTEM_SAVE_DIRECTORY_H

// The game's save directory for engine code that writes there itself (the
// workbench's screenshots and recordings). Main thread only.

#include <string>

namespace kivo
{
namespace filesystem
{

// The full path of the save directory, made if it does not exist yet;
// empty when the filesystem module is not open, the game has no identity
// or the directory cannot be made.
std::string makeSaveDirectory();

} // filesystem
} // kivo

#endif // KIVO_FILESYSTEM_SAVE_DIRECTORY_H
