#include "modules/filesystem/w_File.h"
#include "modules/filesystem/w_FileData.h"
#include "modules/filesystem/w_arguments.h"

#include <cstring>

namespace kivo
{
namespace filesystem
{

// The largest read-ahead chunk a line iterator uses.
static const int MAX_LINE_CHUNK = 1024;

File *luax_checkfile(lua_State *L, int idx)
{
	return luax_checktype<File>(L, idx, "File", FILESYSTEM_FILE_T);
}

static int w_File_getSize(lua_State *L)
{
	File *file = luax_checkfile(L, 1);
	lua_pushinteger(L, file->getSize());
	return 1;
}

static int w_File_open(lua_State *L)
{
	File *file = luax_checkfile(L, 1);
	const char *name = luax_checkname(L, 2);
	File::Mode mode;
	if (!File::getConstant(name, mode))
		return luaL_error(L, "Incorrect file open mode: %s", name);
	bool opened = false;
	luax_catchexcept(L, [&]() { opened = file->open(mode); });
	luax_pushboolean(L, opened);
	return 1;
}

static int w_File_close(lua_State *L)
{
	File *file = luax_checkfile(L, 1);
	luax_pushboolean(L, file->close());
	return 1;
}

static int w_File_read(lua_State *L)
{
	File *file = luax_checkfile(L, 1);
	int count = luax_optint(L, 2, -1);
	return luax_pushread(L, [&]() { return file->read(count); });
}

static int w_File_write(lua_State *L)
{
	File *file = luax_checkfile(L, 1);
	if (file->getMode() == File::CLOSED)
		return luaL_error(L, "File is not open.");

	const void *bytes = nullptr;
	size_t length = 0;
	if (!luax_tobytes(L, 2, bytes, length))
		return luaL_error(L, "String or data expected.");
	int count = 0;
	if (!luax_optcount(L, 3, length, count))
		return luaL_error(L, "Data could not be written.");

	bool written = false;
	luax_catchexcept(L, [&]() { written = file->write(bytes, count); });
	luax_pushboolean(L, written);
	return 1;
}

static int w_File_eof(lua_State *L)
{
	File *file = luax_checkfile(L, 1);
	luax_pushboolean(L, file->eof());
	return 1;
}

static int w_File_tell(lua_State *L)
{
	File *file = luax_checkfile(L, 1);
	lua_pushinteger(L, file->tell());
	return 1;
}

static int w_File_seek(lua_State *L)
{
	File *file = luax_checkfile(L, 1);
	int pos = luax_checkint(L, 2);
	luax_pushboolean(L, file->seek(pos));
	return 1;
}

// The next line of a file: it starts at start and ends before end, which is
// the position of its "\n" (found set) or the end of the file.
struct LineSpan
{
	int start;
	int end;
	bool found;
};

enum LineSearch
{
	LINE_FOUND,
	LINE_NONE,
	LINE_READ_FAILED,
};

// Reads ahead from the current position in chunks of chunkSize bytes until
// a "\n" or the end of the file. LINE_NONE when nothing is left to read.
static LineSearch findLine(File *file, int chunkSize, LineSpan &line)
{
	char chunk[MAX_LINE_CHUNK];
	line.start = file->tell();
	line.found = false;
	if (line.start < 0)
		return LINE_NONE;

	int position = line.start;
	while (!file->eof())
	{
		int count = file->read(chunk, chunkSize);
		if (count < 0)
			return LINE_READ_FAILED;
		if (count == 0)
			break;
		const char *newline = (const char *) memchr(chunk, '\n', count);
		if (newline != nullptr)
		{
			line.end = position + (int) (newline - chunk);
			line.found = true;
			return LINE_FOUND;
		}
		position += count;
	}
	line.end = position;
	return position > line.start ? LINE_FOUND : LINE_NONE;
}

// Reads the bytes of line into bytes and moves past its "\n".
static bool readLine(File *file, const LineSpan &line, char *bytes)
{
	int length = line.end - line.start;
	file->seek(line.start);
	if (length > 0 && file->read(bytes, length) != length)
		return false;
	if (line.found)
		file->seek(line.end + 1);
	return true;
}

// The iterator's upvalues: the File userdata, whether to close the file
// after the last line, and the read-ahead chunk size. The file is read under
// luax_catchexcept; errors are raised between those steps.
static int w_File_lineIterator(lua_State *L)
{
	File *file = luax_totype<File>(L, lua_upvalueindex(1), "File", FILESYSTEM_FILE_T);
	bool closeAtEnd = luax_toboolean(L, lua_upvalueindex(2));
	int chunkSize = 0;
	luax_numbertoint(lua_tonumber(L, lua_upvalueindex(3)), chunkSize);

	LineSpan line = {0, 0, false};
	LineSearch search = LINE_NONE;
	luax_catchexcept(L, [&]() { search = findLine(file, chunkSize, line); });
	if (search == LINE_READ_FAILED)
		return luaL_error(L, "Readline failed!");
	if (search == LINE_NONE)
	{
		if (closeAtEnd)
			file->close();
		return 0;
	}

	int length = line.end - line.start;
	char *bytes = (char *) lua_newuserdata(L, length > 0 ? length : 1);
	bool read = false;
	luax_catchexcept(L, [&]() { read = readLine(file, line, bytes); });
	if (!read)
		return luaL_error(L, "Read error.");
	if (length > 0 && bytes[length - 1] == '\r')
		length--;
	lua_pushlstring(L, bytes, length);
	return 1;
}

void luax_pushlineiterator(lua_State *L, int idx, bool closeAtEnd, int chunkSize)
{
	lua_pushvalue(L, idx);
	luax_pushboolean(L, closeAtEnd);
	lua_pushnumber(L, chunkSize < MAX_LINE_CHUNK ? chunkSize : MAX_LINE_CHUNK);
	lua_pushcclosure(L, w_File_lineIterator, 3);
}

static int w_File_lines(lua_State *L)
{
	if (!luax_istype(L, 1, FILESYSTEM_FILE_T))
		return luaL_error(L, "Expected file handle.");
	File *file = luax_totype<File>(L, 1, "File", FILESYSTEM_FILE_T);
	if (!file->seek(0))
		return luaL_error(L, "File does not appear to be open.");
	luax_pushlineiterator(L, 1, false, MAX_LINE_CHUNK);
	return 1;
}

static const luaL_Reg functions[] = {
	{"getSize", w_File_getSize},
	{"open", w_File_open},
	{"close", w_File_close},
	{"read", w_File_read},
	{"write", w_File_write},
	{"eof", w_File_eof},
	{"tell", w_File_tell},
	{"seek", w_File_seek},
	{"lines", w_File_lines},
	{nullptr, nullptr},
};

int luaopen_file(lua_State *L)
{
	return luax_register_type(L, "File", functions);
}

} // filesystem
} // kivo
