/*
 * Reads and writes one game path through a PhysFS handle that open creates and close or the
 * destructor gives up. A null handle means closed: both reads then open the file for just that
 * call, getSize opens a handle of its own, and write throws. Opening for writing first makes sure
 * that a write directory exists, then that the parent folder does.
 */
#include "modules/filesystem/physfs/File.h"
#include "modules/filesystem/FileData.h"
#include "modules/filesystem/physfs/Filesystem.h"

#include "common/Exception.h"

namespace kivo
{
namespace filesystem
{
namespace physfs
{

// Creates the folder a file is written into when it is missing, as
// Filesystem::mkdir would, so every path mkdir accepts can be written to.
static void makeParentDirectory(const std::string &path)
{
	// "a/b/c.txt" gives the parent "a/b". A name without a slash, or with only leading ones such
	// as "/c.txt", sits in the root and needs no folder.
	size_t slash = path.find_last_of('/');
	if (slash == std::string::npos)
		return;
	std::string parent = path.substr(0, slash);
	if (parent.find_first_not_of('/') != std::string::npos)
		PHYSFS_mkdir(parent.c_str());
}

File::File(const std::string &path)
	: path(path)
	, handle(nullptr)
	, mode(CLOSED)
{
}

File::~File()
{
	if (handle != nullptr)
		PHYSFS_close(handle);
}

bool File::open(Mode mode)
{
	if (mode == CLOSED)
		return true;

	if (mode == READ && !PHYSFS_exists(path.c_str()))
		throw Exception("Could not open file %s. Does not exist.", path.c_str());

	if ((mode == WRITE || mode == APPEND) && !hack_setupWriteDirectory())
		throw Exception("Could not set write directory.");

	// A file already open keeps its handle and mode; reopening it needs a close first.
	if (handle != nullptr)
		return false;

	this->mode = mode;
	switch (mode)
	{
	case READ:
		handle = PHYSFS_openRead(path.c_str());
		break;
	case WRITE:
		makeParentDirectory(path);
		handle = PHYSFS_openWrite(path.c_str());
		break;
	case APPEND:
		makeParentDirectory(path);
		handle = PHYSFS_openAppend(path.c_str());
		break;
	default:
		break;
	}
	return handle != nullptr;
}

bool File::close()
{
	// When PhysFS refuses to close, handle and mode stay as they were, so close can be called
	// again.
	if (handle == nullptr || !PHYSFS_close(handle))
		return false;
	mode = CLOSED;
	handle = nullptr;
	return true;
}

int File::getSize()
{
	if (handle != nullptr)
		return (int) PHYSFS_fileLength(handle);

	PHYSFS_File *h = PHYSFS_openRead(path.c_str());
	if (h == nullptr)
		return -1;
	int size = (int) PHYSFS_fileLength(h);
	PHYSFS_close(h);
	return size;
}

int File::read(void *dst, int size)
{
	bool opened = false;
	if (handle == nullptr)
	{
		if (!open(READ))
			return -1;
		opened = true;
	}

	// The limit is the whole file's length, not what is left after the current position. In a
	// 10-byte file at position 8, read(5) still asks for 5 bytes and gets 2.
	int length = (int) PHYSFS_fileLength(handle);
	if (size < 0 || (length >= 0 && size > length))
		size = length;

	int count = size > 0 ? (int) PHYSFS_readBytes(handle, dst, size) : 0;

	if (opened)
		close();
	return count;
}

FileData *File::read(int size)
{
	bool opened = false;
	if (handle == nullptr)
	{
		if (!open(READ))
			throw Exception("Could not open file %s.", path.c_str());
		opened = true;
	}

	int length = (int) PHYSFS_fileLength(handle);
	if (size < 0 || (length >= 0 && size > length))
		size = length;
	if (size < 0)
		size = 0;

	FileData *data = new FileData(size, path);
	int count = size > 0 ? (int) PHYSFS_readBytes(handle, data->getData(), size) : 0;
	// Cuts the block to the bytes that arrived; a failed read, reported as a negative count,
	// leaves it empty.
	data->setSize(count < 0 ? 0 : count);

	if (opened)
		close();
	return data;
}

bool File::write(const void *data, int size)
{
	if (handle == nullptr)
		throw Exception("Could not write to file. File not open.");
	if (size < 0)
		return false;
	return PHYSFS_writeBytes(handle, data, size) == size;
}

bool File::write(const Data *data, int size)
{
	// A negative size passes this test and then stands for the whole block.
	if (size > data->getSize())
		return false;
	return write(data->getData(), size < 0 ? data->getSize() : size);
}

bool File::eof()
{
	return handle == nullptr || PHYSFS_eof(handle) != 0;
}

int File::tell()
{
	if (handle == nullptr)
		return -1;
	return (int) PHYSFS_tell(handle);
}

bool File::seek(int pos)
{
	// Negative positions must stop here, since the unsigned cast would turn -1 into a huge offset.
	if (handle == nullptr || pos < 0)
		return false;
	return PHYSFS_seek(handle, (PHYSFS_uint64) pos) != 0;
}

File::Mode File::getMode()
{
	return mode;
}

std::string File::getFilename() const
{
	return path;
}

std::string File::getExtension() const
{
	size_t dot = path.rfind('.');
	if (dot == std::string::npos)
		return std::string();
	return path.substr(dot + 1);
}

} // physfs
} // filesystem
} // kivo
