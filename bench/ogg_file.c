/* Writes the benchmarks' Ogg Vorbis file (see ogg_encode.h):
 *   ogg_file <file> [seconds]     (default 10)
 * The armel scripts build it for this machine and give the file to games
 * run under the emulator. */
#include "ogg_encode.h"

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv)
{
	int seconds = argc == 3 ? atoi(argv[2]) : 10;
	unsigned char *bytes;
	size_t size;
	FILE *file;
	if (argc < 2 || argc > 3 || seconds < 1)
	{
		fprintf(stderr, "usage: ogg_file <file> [seconds]\n");
		return 2;
	}
	if (!encodeOgg(seconds, &bytes, &size))
	{
		fprintf(stderr, "ogg_file: libvorbisenc could not encode the file\n");
		return 1;
	}
	file = fopen(argv[1], "wb");
	if (file == NULL || fwrite(bytes, 1, size, file) != size || fclose(file) != 0)
	{
		perror(argv[1]);
		free(bytes);
		return 1;
	}
	free(bytes);
	return 0;
}
