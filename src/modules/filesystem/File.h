#ifndef KIVO_FILESYSTEM_FILE_H
#define KIVO_FILESYSTEM_FILE_H

#include "common/Object.h"
#include "common/StringMap.h"
#include "modules/filesystem/FileData.h"

#include <string>

namespace kivo
{
namespace filesystem
{

// A handle on one path of the game's filesystem that can be opened, read,
// written, sought and read line by line.
class File : public Object
{
public:
	enum Mode
	{
		CLOSED = 0,
		READ,
		WRITE,
		APPEND,
		MODE_MAX_ENUM
	};

	virtual ~File() {}

	// Opens the file; false when it is already open or cannot be opened.
	virtual bool open(Mode mode) = 0;
	virtual bool close() = 0;
	virtual int getSize() = 0;
	// Reads size bytes (the whole file for -1) into a new FileData.
	virtual FileData *read(int size = -1) = 0;
	// Reads at most size bytes (the whole file for -1); the count read, or -1.
	virtual int read(void *dst, int size = -1) = 0;
	virtual bool write(const void *data, int size) = 0;
	virtual bool write(const Data *data, int size = -1) = 0;
	virtual bool eof() = 0;
	virtual int tell() = 0;
	virtual bool seek(int pos) = 0;
	virtual Mode getMode() = 0;
	virtual std::string getFilename() const = 0;
	virtual std::string getExtension() const = 0;

	static bool getConstant(const char *in, Mode &out);
	static bool getConstant(Mode in, const char *&out);

private:
	typedef StringMap<Mode, MODE_MAX_ENUM> ModeMap;
	static const ModeMap::Entry modeEntries[];
	static const ModeMap modes;
};

} // filesystem
} // kivo

#endif // KIVO_FILESYSTEM_FILE_H
