/*
 * Reads a benchmark's command line in one pass over the caller's defaults, then checks the result
 * as a whole.
 */
#include "options.h"

#include <cstdio>
#include <cstdlib>
#include <string>

bool parseOptions(int argc, char **argv, int flags, BenchOptions &options)
{
	bool usage = false;
	for (int i = 1; i < argc; i++)
	{
		std::string option = argv[i];
		// An option without its value, or one that flags does not allow, falls through to usage.
		if (option == "--kivo" && i + 1 < argc)
			options.kivo = argv[++i];
		else if (option == "--game" && (flags & GAME_FOLDER) && i + 1 < argc)
			options.game = argv[++i];
		else if (option[0] != '-' && (options.rounds = atoi(argv[i])) >= 1)
			continue;
		else
			usage = true;
	}
	if (usage || options.rounds < 1 || ((flags & KIVO_REQUIRED) && options.kivo == nullptr))
	{
		fprintf(stderr, "usage: %s [rounds] %s%s\n", argv[0],
			(flags & KIVO_REQUIRED) ? "--kivo <executable>" : "[--kivo <executable>]",
			(flags & GAME_FOLDER) ? " [--game <folder>]" : "");
		return false;
	}
	return true;
}
