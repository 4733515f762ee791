/* Counts the guest instructions a qemu-user run executed, from its log of
 * "-d in_asm,nochain,exec" on standard input.
 *
 *   block_count                  prints the total
 *   block_count frames           prints the count of each thread in each frame
 *   block_count frames FIRST LAST   and each block's count in frames FIRST+1 to LAST
 *
 * in_asm writes each translated block once, when it is translated: a line
 * "IN:", then one line per instruction, each starting with its address,
 * then an empty line. exec writes one "Trace N:" line each time a block
 * runs, N the emulated CPU that ran it (one per thread, 0 the main one),
 * whose bracket holds the block's guest address second; nochain keeps
 * blocks from jumping straight into each other, so every run of a block is
 * logged. Each Trace line adds the length of the block last translated at
 * its address. This counts what -singlestep counts (one line per
 * instruction) at a fraction of the log and the time, as long as blocks
 * run to their end; armel_instructions.sh checks the two against each
 * other.
 *
 * With "frames" the log also holds "-d strace", and frame_limit.c's
 * close(-1000) after each presented frame ends a frame: frame K runs from
 * the (K-1)th of those lines (or the start) to the Kth, and the frame after
 * the last one is what ran after it, up to the end of the run. Lines
 *   frame K CPU INSTRUCTIONS
 * come for every frame and CPU that ran anything, then
 *   block CPU ADDRESS INSTRUCTIONS
 * (the address in hex) for every block that ran in frames FIRST+1 to LAST,
 * FIRST and LAST given. */

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Open addressing from guest address to block length; a power of two. */
#define SLOTS (1u << 22)
/* Open addressing from CPU and address to the instructions run there. */
#define RUN_SLOTS (1u << 21)
/* The emulated CPUs told apart; one per thread alive at once. */
#define CPUS 64
/* What frame_limit.c logs after each presented frame. */
#define FRAME_MARK "close(-1000)"

static uint32_t addresses[SLOTS];
static uint16_t lengths[SLOTS];
static unsigned char used[SLOTS];

static uint32_t runAddresses[RUN_SLOTS];
static uint8_t runCpus[RUN_SLOTS];
static uint64_t runInstructions[RUN_SLOTS];
static unsigned char runUsed[RUN_SLOTS];
static uint32_t runsKept;

/* The instructions of each frame and CPU: frameCounts[frame * CPUS + cpu],
 * frame 0 the first. */
static uint64_t *frameCounts;
static size_t framesKept;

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

static void addRun(unsigned cpu, uint32_t address, unsigned length)
{
	uint32_t slot = ((address ^ cpu << 24) * 2654435761u) & (RUN_SLOTS - 1);
	while (runUsed[slot] && (runAddresses[slot] != address || runCpus[slot] != cpu))
		slot = (slot + 1) & (RUN_SLOTS - 1);
	if (!runUsed[slot])
	{
		if (++runsKept > RUN_SLOTS / 2)
		{
			fprintf(stderr, "block_count: more than %u blocks ran in the frames counted\n", RUN_SLOTS / 2);
			exit(1);
		}
		runUsed[slot] = 1;
		runAddresses[slot] = address;
		runCpus[slot] = (uint8_t) cpu;
	}
	runInstructions[slot] += length;
}

static void addToFrame(size_t frame, unsigned cpu, unsigned length)
{
	if (frame >= framesKept)
	{
		size_t kept = framesKept;
		framesKept = frame * 2 + 16;
		frameCounts = realloc(frameCounts, framesKept * CPUS * sizeof *frameCounts);
		if (frameCounts == NULL)
		{
			fprintf(stderr, "block_count: out of memory\n");
			exit(1);
		}
		memset(frameCounts + kept * CPUS, 0, (framesKept - kept) * CPUS * sizeof *frameCounts);
	}
	frameCounts[frame * CPUS + cpu] += length;
}

int main(int argc, char **argv)
{
	static char line[4096];
	uint64_t total = 0, unknown = 0;
	int inBlock = 0;
	unsigned length = 0;
	uint32_t first = 0;
	int byFrame = argc >= 2 && strcmp(argv[1], "frames") == 0;
	long windowFirst = argc == 4 ? atol(argv[2]) : -1;
	long windowLast = argc == 4 ? atol(argv[3]) : -1;
	size_t frame = 0;

	if (!(argc == 1 || (byFrame && argc == 2) || (byFrame && argc == 4 && windowFirst >= 0 && windowLast > windowFirst)))
	{
		fprintf(stderr, "usage: block_count [frames [FIRST LAST]], 0 <= FIRST < LAST\n");
		return 2;
	}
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
			uint32_t address = (uint32_t) strtoul(slash + 1, NULL, 16);
			uint32_t slot = slotOf(address);
			if (!used[slot])
			{
				unknown++;
				continue;
			}
			total += lengths[slot];
			if (!byFrame)
				continue;
			unsigned long cpu = strtoul(line + 5, NULL, 10);
			if (cpu >= CPUS)
			{
				fprintf(stderr, "block_count: CPU %lu ran, more than the %d told apart\n", cpu, CPUS);
				return 1;
			}
			addToFrame(frame, (unsigned) cpu, lengths[slot]);
			if ((long) frame >= windowFirst && (long) frame < windowLast)
				addRun((unsigned) cpu, address, lengths[slot]);
		}
		else if (byFrame && strstr(line, FRAME_MARK) != NULL)
			frame++;
	}
	if (unknown != 0)
	{
		fprintf(stderr, "block_count: %llu blocks ran that were never translated in the log\n",
			(unsigned long long) unknown);
		return 1;
	}
	if (!byFrame)
	{
		printf("%llu\n", (unsigned long long) total);
		return 0;
	}
	for (size_t f = 0; f <= frame && f < framesKept; f++)
		for (unsigned cpu = 0; cpu < CPUS; cpu++)
			if (frameCounts[f * CPUS + cpu] != 0)
				printf("frame %zu %u %llu\n", f + 1, cpu, (unsigned long long) frameCounts[f * CPUS + cpu]);
	for (uint32_t slot = 0; slot < RUN_SLOTS; slot++)
		if (runUsed[slot])
			printf("block %u %x %llu\n", runCpus[slot], runAddresses[slot], (unsigned long long) runInstructions[slot]);
	return 0;
}
