// Listing a folder when Lua runs out of memory part way through the list:
// whatever the filesystem library allocated for the list is given back.

#include "common/binding.h"
#include "common/rootloader.h"

#include "lua_run.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace kivo;

// The filesystem library's allocations, counted: blocks it holds.
std::atomic<long> heldBlocks(0);

void *countedMalloc(PHYSFS_uint64 size)
{
	void *block = malloc((size_t) size);
	if (block != nullptr)
		heldBlocks++;
	return block;
}

void *countedRealloc(void *block, PHYSFS_uint64 size)
{
	void *moved = realloc(block, (size_t) size);
	if (block == nullptr && moved != nullptr)
		heldBlocks++;
	return moved;
}

void countedFree(void *block)
{
	if (block != nullptr)
		heldBlocks--;
	free(block);
}

const PHYSFS_Allocator countingAllocator = {nullptr, nullptr, countedMalloc, countedRealloc, countedFree};

std::string run(lua_State *L, const char *code)
{
	if (luaL_dostring(L, code) == 0)
		return "";
	std::string message = lua_tostring(L, -1);
	lua_pop(L, 1);
	return message;
}

TEST(FilesystemEnumerate, RunningOutOfMemoryMidListLeavesNothingBehind)
{
	// A game folder of many entries, so Lua runs out at every point of the
	// list in turn. It goes in the tests' temporary folder, which under the
	// emulator is a tmpfs whose folders the 32-bit library can list.
	const char *temporary = getenv("TMPDIR");
	std::string pattern = std::string(temporary != nullptr ? temporary : "/tmp") + "/kivo_enumerate_XXXXXX";
	std::vector<char> made(pattern.begin(), pattern.end());
	made.push_back('\0');
	ASSERT_NE(mkdtemp(made.data()), nullptr);
	const char *folder = made.data();
	const int entries = 40;
	for (int i = 0; i < entries; i++)
	{
		const std::string name = std::string(folder) + "/entry" + std::to_string(i);
		FILE *file = fopen(name.c_str(), "w");
		ASSERT_NE(file, nullptr);
		fclose(file);
	}

	// The library must not be running, so it takes the counting allocator.
	ASSERT_NE(PHYSFS_setAllocator(&countingAllocator), 0);

	LimitedAllocator allocator;
	lua_State *L = lua_newstate(LimitedAllocator::allocate, &allocator);
	ASSERT_EQ(lua_cpcall(L, luax_openstate, nullptr), 0);
	const std::string setUp = std::string("require('kivo.filesystem')\n"
										  "kivo.filesystem.init('kivo_unit')\n"
										  "kivo.filesystem.setSource('")
		+ folder + "')";
	ASSERT_EQ(run(L, setUp.c_str()), "");
	const long held = heldBlocks;

	bool listed = false;
	for (int allowed = 0; !listed && allowed < 10000; allowed++)
	{
		lua_getglobal(L, "kivo");
		lua_getfield(L, -1, "filesystem");
		lua_getfield(L, -1, "enumerate");
		lua_pushstring(L, "/");
		allocator.remaining = allowed;
		listed = lua_pcall(L, 1, 1, 0) == 0;
		allocator.remaining = -1;
		if (listed)
		{
			EXPECT_EQ((int) lua_objlen(L, -1), entries);
		}
		lua_settop(L, 0);
		lua_gc(L, LUA_GCCOLLECT, 0);
		ASSERT_EQ(heldBlocks, held) << "after " << allowed << " Lua allocations";
	}
	EXPECT_TRUE(listed);

	lua_close(L);
	PHYSFS_setAllocator(nullptr);
	for (int i = 0; i < entries; i++)
		unlink((std::string(folder) + "/entry" + std::to_string(i)).c_str());
	rmdir(folder);
}

} // namespace
