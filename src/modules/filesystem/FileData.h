#ifndef KIVO_FILESYSTEM_FILE_DATA_H
#define KIVO_FILESYSTEM_FILE_DATA_H

#include "common/Data.h"
#include "common/StringMap.h"

#include <string>

namespace kivo
{
namespace filesystem
{

// A finished block of file contents in memory, with the name it came from.
class FileData : public Data
{
public:
	enum Decoder
	{
		FILE = 0,
		BASE64,
		DECODER_MAX_ENUM
	};

	// Allocates size bytes; the creator fills them.
	FileData(int size, const std::string &filename);
	virtual ~FileData();

	void *getData() const;
	int getSize() const;
	// Shortens the block to the bytes actually filled (never grows it).
	void setSize(int size);

	const std::string &getFilename() const;
	const std::string &getExtension() const;

	static bool getConstant(const char *in, Decoder &out);
	static bool getConstant(Decoder in, const char *&out);

private:
	char *data;
	int size;
	std::string filename;
	std::string extension;

	typedef StringMap<Decoder, DECODER_MAX_ENUM> DecoderMap;
	static const DecoderMap::Entry decoderEntries[];
	static const DecoderMap decoders;
};

} // filesystem
} // kivo

#endif // KIVO_FILESYSTEM_FILE_DATA_H
