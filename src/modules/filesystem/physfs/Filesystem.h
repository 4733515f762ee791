#ifndef KIVO_FILESYSTEM_PHYSFS_FILESYSTEM_H
#define KIVO_FILESYSTEM_PHYSFS_FILESYSTEM_H

#include "common/Module.h"
#include "modules/filesystem/File.h"
#include "modules/filesystem/FileData.h"

#include <mutex>
#include <string>
#include <vector>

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
	// Sets up the write directory unless there is one. Files opened for
	// writing and write-side operations go through it, from any thread.
	bool ensureWriteDirectory();

	// Every Lua state shares this module, and a worker may set the identity
	// while another state asks for the save directory: the directories are
	// answered as copies, made under the lock that guards their changes.
	std::string getWorkingDirectory();
	// PhysFS's user directory; empty before init.
	std::string getUserDirectory();
	// $XDG_DATA_HOME when it holds an absolute path, else
	// <user directory>/.local/share; without a trailing slash (unless it is
	// "/"), and empty while neither is known.
	std::string getAppdataDirectory();
	std::string getSaveDirectory();

	// Game paths are relative to the game's filesystem. Every operation reads
	// them by PhysFS's one rule: leading, doubled and trailing slashes are
	// dropped (so "/a/b" is "a/b"); a "." or ".." part, "\" and ":" are
	// refused. Writes land in the save directory, nowhere else.
	bool exists(const char *path);
	bool isDirectory(const char *path);
	bool isFile(const char *path);
	// Creates the folder and its missing parents; false for the root.
	bool mkdir(const char *path);
	// Removes a file or an empty folder; false for the root.
	bool remove(const char *path);
	// The names of the entries of a folder, the save directory's and the
	// game's merged; none for a folder that does not exist. The names are
	// the caller's own copies: the library's list is given back before
	// enumerate returns, whatever happens to the copies afterwards.
	std::vector<std::string> enumerate(const char *path);

	File *newFile(const char *name);
	// Reads size bytes of a file (the whole file for -1) into a new FileData.
	FileData *read(const char *name, int size = -1);
	FileData *newFileData(const void *bytes, int size, const char *filename);
	FileData *newFileData(const char *base64text, const char *filename);

	// Whether name can be used as an identity.
	static bool isValidIdentity(const char *name);

private:
	// setupWriteDirectory's work, with stateLock held.
	bool createWriteDirectory();
	// getAppdataDirectory's answer, with stateLock held.
	const std::string &appdataDirectoryLocked();

	// Guards the strings below, which a worker may change while another
	// state reads them, and the checking and setting up of the write
	// directory. Setting it up makes the data directory itself the write
	// directory for a moment, and PhysFS cannot change the write directory
	// while a file is open for writing in it: a write from another thread
	// that saw that moment would land in the data directory and keep the
	// write directory there.
	std::mutex stateLock;

	std::string workingDirectory;
	std::string appdataDirectory;
	std::string identity;
	std::string relativeSavePath;
	std::string fullSavePath;
	std::string gameSource;
	bool initialized;
};

} // physfs

// Sets up the save directory of the one filesystem instance unless it has a
// write directory; false when that fails or the module does not exist. Used
// by files opened for writing.
bool hack_setupWriteDirectory();

} // filesystem
} // kivo

#endif // KIVO_FILESYSTEM_PHYSFS_FILESYSTEM_H
