#ifndef KIVO_COMMON_STATE_MEMORY_H
#define KIVO_COMMON_STATE_MEMORY_H

// The memory of one Lua state. Lua makes and frees small blocks by the
// thousand each frame (strings, tables and their nodes, closures), each a
// trip through malloc's bins and headers when malloc serves it. Here
// blocks of up to LARGEST bytes come from size classes GRAIN bytes apart,
// carved from chunks of CHUNK_BYTES; a freed block goes on its class's list
// and is the next one that class gives. Lua tells the size of every block it
// frees or resizes, so blocks carry no header. Larger blocks go to malloc.
// A state is run by one thread at a time, and so is its memory: it takes no
// lock. The chunks go back to the system when the state closes; until then
// the memory of freed small blocks serves that state alone.

#include <cstddef>

struct lua_State;

namespace kivo
{

class StateMemory
{
public:
	static const size_t GRAIN = 16;
	static const size_t LARGEST = 512;
	static const size_t CHUNK_BYTES = 16 * 1024;

	StateMemory() {}
	// Frees every chunk: the blocks in them must no longer be in use.
	~StateMemory();

	// A lua_Alloc over the memory at ud; shrinking never fails.
	static void *allocate(void *ud, void *ptr, size_t osize, size_t nsize);

	size_t getChunkCount() const { return chunkCount; }

private:
	StateMemory(const StateMemory &) = delete;
	StateMemory &operator=(const StateMemory &) = delete;

	struct Link
	{
		Link *next;
	};
	static size_t classOf(size_t size) { return (size - 1) / GRAIN; }

	// A block of at least size bytes (1 to LARGEST), or null when the system
	// has no memory for a new chunk.
	void *take(size_t size);
	// Puts the block of size bytes taken from this memory on its list.
	void give(void *block, size_t size);
	bool addChunk();

	Link *freeBlocks[LARGEST / GRAIN] = {};
	Link *chunks = nullptr;
	size_t chunkCount = 0;
	// The part of the newest chunk not yet carved.
	char *unused = nullptr;
	char *unusedEnd = nullptr;
};

// A new Lua state over its own StateMemory, with the panic handler of
// luaL_newstate; null when out of memory.
lua_State *luax_newstate();
// Closes a state made by luax_newstate and frees its memory.
void luax_closestate(lua_State *L);

} // kivo

#endif // KIVO_COMMON_STATE_MEMORY_H
