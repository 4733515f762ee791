// The memory of a Lua state: blocks keep their bytes through every kind of
// resize, freed blocks serve the next ones of their class, a shrink never
// fails, and a state over it runs, collects and closes.

#include "common/StateMemory.h"

#include <lua.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace
{

using kivo::StateMemory;

void *allocate(StateMemory &m, void *block, size_t from, size_t to)
{
	return StateMemory::allocate(&m, block, from, to);
}

void fill(void *block, size_t size, unsigned char seed)
{
	for (size_t i = 0; i < size; i++)
		((unsigned char *) block)[i] = (unsigned char) (seed + i);
}

bool holds(const void *block, size_t size, unsigned char seed)
{
	for (size_t i = 0; i < size; i++)
	{
		if (((const unsigned char *) block)[i] != (unsigned char) (seed + i))
			return false;
	}
	return true;
}

TEST(StateMemory, ResizesKeepTheBytes)
{
	struct Case
	{
		size_t from, to;
	};
	// Within a class, across classes, across the largest class's edge both
	// ways, and between malloc's blocks.
	const size_t largest = StateMemory::LARGEST;
	const Case cases[] = {
		{1, 16},
		{16, 17},
		{17, 16},
		{100, 40},
		{40, 100},
		{largest - 1, largest},
		{largest, largest + 1},
		{largest + 1, largest},
		{largest + 100, 200},
		{200, largest + 100},
		{largest + 100, 4 * largest},
		{4 * largest, largest + 100},
		{4096, 1},
		{1, 4096},
	};
	StateMemory m;
	for (const Case &c : cases)
	{
		void *block = allocate(m, nullptr, 0, c.from);
		ASSERT_NE(block, nullptr);
		fill(block, c.from, (unsigned char) c.from);
		void *resized = allocate(m, block, c.from, c.to);
		ASSERT_NE(resized, nullptr);
		EXPECT_TRUE(holds(resized, std::min(c.from, c.to), (unsigned char) c.from)) << c.from << " -> " << c.to;
		// Every byte of the new size is the block's (the sanitizer build
		// checks each write).
		fill(resized, c.to, 7);
		EXPECT_EQ(allocate(m, resized, c.to, 0), nullptr);
	}
}

TEST(StateMemory, SmallBlocksStayWhereTheyAreWithinTheirClass)
{
	StateMemory m;
	void *block = allocate(m, nullptr, 0, 40);
	EXPECT_EQ(allocate(m, block, 40, 48), block);
	EXPECT_EQ(allocate(m, block, 48, 3), block);
	allocate(m, block, 3, 0);
}

TEST(StateMemory, FreedBlocksServeTheNextOnes)
{
	StateMemory m;
	std::vector<void *> blocks;
	for (int i = 0; i < 2000; i++)
		blocks.push_back(allocate(m, nullptr, 0, 1 + i % StateMemory::LARGEST));
	const size_t chunks = m.getChunkCount();
	std::set<void *> first(blocks.begin(), blocks.end());
	for (int i = 0; i < 2000; i++)
		allocate(m, blocks[i], 1 + i % StateMemory::LARGEST, 0);
#if defined(__SANITIZE_ADDRESS__)
	EXPECT_TRUE(__asan_address_is_poisoned(blocks[0]));
#endif
	for (int round = 0; round < 10; round++)
	{
		for (int i = 0; i < 2000; i++)
		{
			blocks[i] = allocate(m, nullptr, 0, 1 + i % StateMemory::LARGEST);
			EXPECT_EQ(first.count(blocks[i]), 1u);
		}
		for (int i = 0; i < 2000; i++)
			allocate(m, blocks[i], 1 + i % StateMemory::LARGEST, 0);
	}
	EXPECT_EQ(m.getChunkCount(), chunks);
}

TEST(StateMemory, AStateRunsOverItAndReusesItsMemory)
{
	lua_State *L = kivo::luax_newstate();
	ASSERT_NE(L, nullptr);
	luaL_openlibs(L);
	void *ud = nullptr;
	ASSERT_EQ(lua_getallocf(L, &ud), StateMemory::allocate);
	const StateMemory *m = (const StateMemory *) ud;
	const char *code = "local kept = {}\n"
					   "for i = 1, 20000 do\n"
					   "  local t = {name = 'orc' .. i % 7, x = i, list = {i, i + 1}}\n"
					   "  if i % 100 == 0 then kept[#kept + 1] = t end\n"
					   "end\n"
					   "collectgarbage()\n"
					   "return #kept, kept[200].name, table.concat(kept[3].list, ',')";
	ASSERT_EQ(luaL_dostring(L, code), 0) << lua_tostring(L, -1);
	EXPECT_EQ(lua_tointeger(L, -3), 200);
	EXPECT_STREQ(lua_tostring(L, -2), "orc1");
	EXPECT_STREQ(lua_tostring(L, -1), "300,301");
	lua_settop(L, 0);
	lua_gc(L, LUA_GCCOLLECT, 0);
	const size_t chunks = m->getChunkCount();
	for (int i = 0; i < 5; i++)
		ASSERT_EQ(luaL_dostring(L, code), 0) << lua_tostring(L, -1);
	// The garbage of the later runs fits in what the first run's freed.
	EXPECT_LE(m->getChunkCount(), chunks + chunks / 4);
	kivo::luax_closestate(L);
}

} // namespace
