/*
 * A test fixture preloaded into the engine's process: malloc and its
 * relatives refuse to let the bytes held at once grow past
 * KIVO_MALLOC_LIMIT_MB megabytes, as an exhausted machine would. It stands
 * in for an address-space limit where none can be set: under the emulator,
 * which reserves the guest's whole address space up front. Blocks are
 * counted by their usable size; freeing gives the bytes back, so a process
 * that has let go of its memory can still shut down cleanly.
 */

#define _GNU_SOURCE
#include <errno.h>
#include <malloc.h>
#include <stdatomic.h>
#include <stdlib.h>
#include <string.h>

extern void *__libc_malloc(size_t size);
extern void *__libc_calloc(size_t count, size_t size);
extern void *__libc_realloc(void *block, size_t size);
extern void *__libc_memalign(size_t alignment, size_t size);
extern void __libc_free(void *block);

static atomic_size_t held;
static size_t limit;
static int limitRead;

static size_t getLimit(void)
{
	if (!limitRead)
	{
		const char *megabytes = getenv("KIVO_MALLOC_LIMIT_MB");
		limit = megabytes != NULL ? (size_t) strtoul(megabytes, NULL, 10) << 20 : 0;
		limitRead = 1;
	}
	return limit;
}

/* Takes size more bytes into the count; 0 (and ENOMEM) past the limit. */
static int take(size_t size)
{
	size_t max = getLimit();
	if (max == 0)
		return 1;
	if (atomic_fetch_add(&held, size) + size > max)
	{
		atomic_fetch_sub(&held, size);
		errno = ENOMEM;
		return 0;
	}
	return 1;
}

static void give(void *block)
{
	if (block != NULL && getLimit() != 0)
		atomic_fetch_sub(&held, malloc_usable_size(block));
}

/* Counts a block just made, by its real usable size. */
static void *counted(void *block, size_t asked)
{
	if (getLimit() == 0)
		return block;
	if (block == NULL)
		atomic_fetch_sub(&held, asked);
	else
		atomic_fetch_add(&held, malloc_usable_size(block) - asked);
	return block;
}

void *malloc(size_t size)
{
	return take(size) ? counted(__libc_malloc(size), size) : NULL;
}

void *calloc(size_t count, size_t size)
{
	if (size != 0 && count > (size_t) -1 / size)
	{
		errno = ENOMEM;
		return NULL;
	}
	return take(count * size) ? counted(__libc_calloc(count, size), count * size) : NULL;
}

void *realloc(void *block, size_t size)
{
	if (block == NULL)
		return malloc(size);
	if (size == 0)
	{
		free(block);
		return NULL;
	}
	size_t old = malloc_usable_size(block);
	if (size > old && !take(size - old))
		return NULL;
	void *moved = __libc_realloc(block, size);
	if (getLimit() == 0)
		return moved;
	/* The count holds old, plus size - old when growing: make it the usable
	   size of what there is now (unsigned arithmetic wraps as needed). */
	size_t counted = size > old ? size : old;
	atomic_fetch_add(&held, (moved != NULL ? malloc_usable_size(moved) : old) - counted);
	return moved;
}

void *memalign(size_t alignment, size_t size)
{
	return take(size) ? counted(__libc_memalign(alignment, size), size) : NULL;
}

int posix_memalign(void **out, size_t alignment, size_t size)
{
	void *block = memalign(alignment, size);
	if (block == NULL)
		return ENOMEM;
	*out = block;
	return 0;
}

void *aligned_alloc(size_t alignment, size_t size)
{
	return memalign(alignment, size);
}

void free(void *block)
{
	give(block);
	__libc_free(block);
}
