#include "modules/filesystem/w_File.h"

#include "common/w_Data.h"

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

// Pushes the contents of data as a string and its size, then releases it.
static int pushAndRelease(lua_State *L, Data *data)
{
	lua_pushlstring(L, (const char *) data->getData(), data->getSize());
	lua_pushinteger(L, data->getSize());
	data->release();
	return 2;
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
	const char *name = luaL_checkstring(L, 2);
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
	int count = (int) luaL_optinteger(L, 2, file->getSize());
	Data *data = nullptr;
	luax_catchexcept(L, [&]() { data = file->read(count); });
	return pushAndRelease(L, data);
}

static int w_File_write(lua_State *L)
{
	File *file = luax_checkfile(L, 1);
	if (file->getMode() == File::CLOSED)
		return luaL_error(L, "File is not open.");

	const void *bytes = nullptr;
	int count = 0;
	if (lua_isstring(L, 2))
	{
		size_t length = 0;
		bytes = lua_tolstring(L, 2, &length);
		count = (int) luaL_optinteger(L, 3, (lua_Integer) length);
	}
	else if (luax_istype(L, 2, DATA_T))
	{
		Data *data = luax_totype<Data>(L, 2, "Data", DATA_T);
		bytes = data->getData();
		count = (int) luaL_optinteger(L, 3, data->getSize());
	}
	else
		return luaL_error(L, "String or data expected.");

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
	int pos = (int) luaL_checkinteger(L, 2);
	luax_pushboolean(L, file->seek(pos));
	return 1;
}

// Where the next line ends: the position of its "\n" (found set), or the end
// of the file. Returns false when nothing is left to read.
static bool findLineEnd(lua_State *L, File *file, int chunkSize, int start, int &end, bool &found)
{
	char chunk[MAX_LINE_CHUNK];
	int position = start;
	found = false;
	while (!file->eof())
	{
		int count = file->read(chunk, chunkSize);
		if (count < 0)
			return luaL_error(L, "Readline failed!");
		if (count == 0)
			break;
		for (int i = 0; i < count; i++)
		{
			if (chunk[i] == '\n')
			{
				end = position + i;
				found = true;
				return true;
			}
		}
		position += count;
	}
	end = position;
	return position > start;
}

static int w_File_lineIterator(lua_State *L)
{
	File *file = luax_totype<File>(L, lua_upvalueindex(1), "File", FILESYSTEM_FILE_T);
	bool closeAtEnd = luax_toboolean(L, lua_upvalueindex(2));
	int chunkSize = (int) lua_tointeger(L, lua_upvalueindex(3));

	int start = file->tell();
	int end = start;
	bool found = false;
	if (start < 0 || !findLineEnd(L, file, chunkSize, start, end, found))
	{
		if (closeAtEnd)
			file->close();
		return 0;
	}

	int length = end - start;
	char *line = (char *) lua_newuserdata(L, length > 0 ? length : 1);
	file->seek(start);
	if (length > 0 && file->read(line, length) != length)
		return luaL_error(L, "Read error.");
	if (length > 0 && line[length - 1] == '\r')
		length--;
	lua_pushlstring(L, line, length);

	if (found)
		file->seek(end + 1);
	return 1;
}

void luax_pushlineiterator(lua_State *L, int idx, bool closeAtEnd, int chunkSize)
{
	lua_pushvalue(L, idx);
	luax_pushboolean(L, closeAtEnd);
	lua_pushinteger(L, chunkSize < MAX_LINE_CHUNK ? chunkSize : MAX_LINE_CHUNK);
	lua_pushcclosure(L, w_File_lineIterator, 3);
}

static int w_File_lines(lua_State *L)
{
	if (!luax_istype(L, 1, FILESYSTEM_FILE_T))
		return luaL_error(L, "Expected file handle.");
	File *file = luax_totype<File>(L, 1, "File", FILESYSTEM_FILE_T);
	if (!file->seek(0))
		return luaL_error(L, "File does not appear to be open.\n");
	luax_pushlineiterator(L, 1, false, MAX_LINE_CHUNK);
	return 1;
}

static const luaL_Reg functions[] =
{
	{"getSize", w_File_getSize},
	{"open", w_File_open},
	{"close", w_File_close},
	{"read", w_File_read},
	{"write", w_File_write},
	{"eof", w_File_eof},
	{"tell", w_File_tell},
	{"seek", w_File_seek},
	{"lines", w_File_lines},
	{nullptr, nullptr}
};

int luaopen_file(lua_State *L)
{
	return luax_register_type(L, "File", functions);
}

} // filesystem
} // kivo
