#ifndef KIVO_FILESYSTEM_PHYSFS_FILE_H
#define KIVO_FILESYSTEM_PHYSFS_FILE_H

#include "modules/filesystem/File.h"

#include <physfs.h>

namespace kivo
{
namespace filesystem
{
namespace physfs
{

// A File on the PhysFS search path (reads) or write directory (writes).
class File : public filesystem::File
{
public:
	explicit File(const std::string &path);
	// Closes a handle still open, so written bytes reach the disk.
	virtual ~File();

	bool open(Mode mode);
	bool close();
	int getSize();
	FileData *read(int size = -1);
	int read(void *dst, int size = -1);
	bool write(const void *data, int size);
	bool write(const Data *data, int size = -1);
	bool eof();
	int tell();
	bool seek(int pos);
	Mode getMode();
	std::string getFilename() const;
	std::string getExtension() const;

private:
	std::string path;
	PHYSFS_File *handle;
	Mode mode;
};

} // physfs
} // filesystem
} // kivo

#endif // KIVO_FILESYSTEM_PHYSFS_FILE_H
