/*
 * Holds a file's bytes in a buffer it owns, with the name and extension they go by, and translates
 * decoder names both ways.
 */
#include "modules/filesystem/FileData.h"

namespace kivo
{
namespace filesystem
{

// A size of zero or less still allocates one byte, so data is a real pointer, but counts as 0.
FileData::FileData(int size, const std::string &filename)
	: data(new char[size > 0 ? size : 1])
	, size(size > 0 ? size : 0)
	, filename(filename)
{
	size_t dot = filename.rfind('.');
	if (dot != std::string::npos)
		extension = filename.substr(dot + 1);
}

FileData::~FileData()
{
	delete[] data;
}

void *FileData::getData() const
{
	return data;
}

int FileData::getSize() const
{
	return size;
}

void FileData::setSize(int size)
{
	// Only shrinks, and keeps the buffer: from 10, setSize(4) gives 4, and a later setSize(8) is
	// ignored.
	if (size >= 0 && size < this->size)
		this->size = size;
}

const std::string &FileData::getFilename() const
{
	return filename;
}

const std::string &FileData::getExtension() const
{
	return extension;
}

const FileData::DecoderMap::Entry FileData::decoderEntries[] = {
	{"file", FileData::FILE},
	{"base64", FileData::BASE64},
};

const FileData::DecoderMap FileData::decoders(FileData::decoderEntries, sizeof(FileData::decoderEntries));

bool FileData::getConstant(const char *in, Decoder &out)
{
	return decoders.find(in, out);
}

bool FileData::getConstant(Decoder in, const char *&out)
{
	return decoders.find(in, out);
}

} // filesystem
} // kivo
