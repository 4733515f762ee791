#ifndef KIVO_FILESYSTEM_PHYSFS_FILESYSTEM_H
#define KIVO_FILESYSTEM_PHYSFS_FILESYSTEM_H

#include "common/Module.h"
#include "modules/filesystem/File.h"
#include "modules/filesystem/FileData.h"

#include <string>

namespace kivo
{
namespace filesystem
{
namespace physfs
{

// The game's view of files: one read-only game source and a save directory
// "kivo/<identity>" under the user's data directory, merged on the PhysFS
// search path with the save directory first.
class Filesystem : public Module
{
public:
	Filesystem();
	virtual ~Filesystem();

	const char *getName() const;

	// Starts PhysFS with the full path of the executable.
	void init(const char *path);
	// Mounts the game source; only one per process.
	bool setSource(const char *path);
	// Chooses the save directory. A name that could lead out of the save
	// area (empty, ".", "..", or holding a slash or backslash) is refused.
	bool setIdentity(const char *name);
	// Creates the save directory and makes it the write directory.
	bool setupWriteDirectory();

	const char *getWorkingDirectory();
	const char *getUserDirectory();
	const char *getAppdataDirectory();
	const char *getSaveDirectory();

	bool exists(const char *path);
	bool isDirectory(const char *path);
	bool isFile(const char *path);
	bool mkdir(const char *path);
	bool remove(const char *path);

	File *newFile(const char *name);
	// Reads size bytes of a file (the whole file for -1) into a new FileData.
	FileData *read(const char *name, int size = -1);
	FileData *newFileData(const void *bytes, int size, const char *filename);
	FileData *newFileData(const char *base64text, const char *filename);

	// Whether name can be used as an identity.
	static bool isValidIdentity(const char *name);

private:
	// Makes sure a write directory exists before a write-side operation.
	bool ensureWriteDirectory();

	std::string workingDirectory;
	std::string appdataDirectory;
	std::string identity;
	std::string relativeSavePath;
	std::string fullSavePath;
	std::string gameSource;
	bool initialized;
};

} // physfs

// Sets up the save directory of the one filesystem instance; false when the
// module does not exist. Used by files opened for writing.
bool hack_setupWriteDirectory();

} // filesystem
} // kivo

#endif // KIVO_FILESYSTEM_PHYSFS_FILESYSTEM_H
