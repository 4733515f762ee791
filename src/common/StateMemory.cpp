#include "common/StateMemory.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Blocks on the free lists and the uncarved part of a chunk are poisoned, so
// the sanitizer build still catches a use of Lua memory after it is freed.
#define KIVO_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define KIVO_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define KIVO_POISON(block, size) ((void) (block), (void) (size))
#define KIVO_UNPOISON(block, size) ((void) (block), (void) (size))
#endif

namespace kivo
{

// A chunk's first GRAIN bytes link it to the one made before, so that the
// blocks after them keep malloc's alignment.
static_assert(StateMemory::GRAIN >= sizeof(void *), "a chunk's link fits before its first block");

StateMemory::~StateMemory()
{
	while (chunks != nullptr)
	{
		Link *next = chunks->next;
		KIVO_UNPOISON(chunks, CHUNK_BYTES);
		free(chunks);
		chunks = next;
	}
}

bool StateMemory::addChunk()
{
	char *chunk = (char *) malloc(CHUNK_BYTES);
	if (chunk == nullptr)
		return false;
	// What is left of the chunk before goes to the list of the largest
	// class it holds.
	const size_t left = (size_t) (unusedEnd - unused);
	if (left >= GRAIN)
		give(unused, left - left % GRAIN);
	((Link *) chunk)->next = chunks;
	chunks = (Link *) chunk;
	chunkCount++;
	unused = chunk + GRAIN;
	unusedEnd = chunk + CHUNK_BYTES;
	KIVO_POISON(unused, (size_t) (unusedEnd - unused));
	return true;
}

void *StateMemory::take(size_t size)
{
	const size_t c = classOf(size);
	Link *block = freeBlocks[c];
	if (block != nullptr)
	{
		KIVO_UNPOISON(block, (c + 1) * GRAIN);
		freeBlocks[c] = block->next;
		return block;
	}
	const size_t bytes = (c + 1) * GRAIN;
	if ((size_t) (unusedEnd - unused) < bytes && !addChunk())
		return nullptr;
	void *carved = unused;
	unused += bytes;
	KIVO_UNPOISON(carved, bytes);
	return carved;
}

void StateMemory::give(void *block, size_t size)
{
	const size_t c = classOf(size);
	Link *link = (Link *) block;
	KIVO_UNPOISON(link, sizeof(Link));
	link->next = freeBlocks[c];
	freeBlocks[c] = link;
	KIVO_POISON(block, (c + 1) * GRAIN);
}

void *StateMemory::allocate(void *ud, void *ptr, size_t osize, size_t nsize)
{
	StateMemory *m = (StateMemory *) ud;
	if (nsize == 0)
	{
		if (ptr != nullptr)
		{
			if (osize <= LARGEST)
				m->give(ptr, osize);
			else
				free(ptr);
		}
		return nullptr;
	}
	if (ptr == nullptr)
		return nsize <= LARGEST ? m->take(nsize) : malloc(nsize);
	if (osize > LARGEST && nsize > LARGEST)
		return realloc(ptr, nsize);
	// A small block that stays in its class, or shrinks, holds the new size
	// where it is; freed with that size later, it joins the smaller class.
	if (osize <= LARGEST && nsize <= LARGEST && classOf(nsize) <= classOf(osize))
		return ptr;

	void *moved = nsize <= LARGEST ? m->take(nsize) : malloc(nsize);
	if (moved == nullptr)
	{
		// Only a large block shrinking into the classes gets here. Lua
		// takes a shrink for granted, so the block stays; it serves its
		// new class once freed, and, not being part of a chunk, is not
		// given back when the state closes (this happens only when the
		// system is out of memory).
		return nsize < osize ? ptr : nullptr;
	}
	memcpy(moved, ptr, std::min(osize, nsize));
	if (osize <= LARGEST)
		m->give(ptr, osize);
	else
		free(ptr);
	return moved;
}

// As luaL_newstate's: an error outside any protected call has nowhere to go.
static int panic(lua_State *L)
{
	fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", lua_tostring(L, -1));
	return 0;
}

lua_State *luax_newstate()
{
	StateMemory *memory = new (std::nothrow) StateMemory();
	if (memory == nullptr)
		return nullptr;
	lua_State *L = lua_newstate(StateMemory::allocate, memory);
	if (L == nullptr)
	{
		delete memory;
		return nullptr;
	}
	lua_atpanic(L, panic);
	return L;
}

void luax_closestate(lua_State *L)
{
	void *memory = nullptr;
	lua_getallocf(L, &memory);
	lua_close(L);
	delete (StateMemory *) memory;
}

} // kivo
