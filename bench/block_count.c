/* Counts the guest instructions a qemu-user run executed, from its log of
 * "-d in_asm,nochain,exec" on standard input, and prints the total.
 *
 * in_asm writes each translated block once, when it is translated: a line
 * "IN:", then one line per instruction, each starting with its address,
 * then an empty line. exec writes one "Trace" line each time a block runs,
 * whose bracket holds the block's guest address second; nochain keeps
 * blocks from jumping straight into each other, so every run of a block is
 * logged. Each Trace line adds the length of the block last translated at
 * its address. This counts what -singlestep counts (one line per
 * instruction) at a fraction of the log and the time, as long as blocks
 * run to their end; the script checks the two against each other. */

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Open addressing from guest address to block length; a power of two. */
#define SLOTS (1u << 22)

static uint32_t addresses[SLOTS];
static uint16_t lengths[SLOTS];
static unsigned char used[SLOTS];

static uint32_t slotOf(uint32_t address)
{
	uint32_t slot = (address * 2654435761u) & (SLOTS - 1);
	while (used[slot] && addresses[slot] != address)
		slot = (slot + 1) & (SLOTS - 1);
	return slot;
}

static void setLength(uint32_t address, unsigned length)
{
	uint32_t slot = slotOf(address);
	used[slot] = 1;
	addresses[slot] = address;
	lengths[slot] = (uint16_t) length;
}

int main(void)
{
	static char line[4096];
	uint64_t total = 0, unknown = 0;
	int inBlock = 0;
	unsigned length = 0;
	uint32_t first = 0;

	while (fgets(line, sizeof line, stdin) != NULL)
	{
		if (inBlock)
		{
			if (line[0] == '0' && line[1] == 'x')
			{
				if (length == 0)
					first = (uint32_t) strtoul(line, NULL, 16);
				length++;
				continue;
			}
			setLength(first, length);
			inBlock = 0;
		}
		if (strncmp(line, "IN:", 3) == 0)
		{
			inBlock = 1;
			length = 0;
		}
		else if (strncmp(line, "Trace", 5) == 0)
		{
			const char *bracket = strchr(line, '[');
			const char *slash = bracket != NULL ? strchr(bracket, '/') : NULL;
			if (slash == NULL)
				continue;
			uint32_t slot = slotOf((uint32_t) strtoul(slash + 1, NULL, 16));
			if (used[slot])
				total += lengths[slot];
			else
				unknown++;
		}
	}
	if (unknown != 0)
	{
		fprintf(stderr, "block_count: %llu blocks ran that were never translated in the log\n",
			(unsigned long long) unknown);
		return 1;
	}
	printf("%llu\n", (unsigned long long) total);
	return 0;
}
