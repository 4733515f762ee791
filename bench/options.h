#ifndef KIVO_BENCH_OPTIONS_H
#define KIVO_BENCH_OPTIONS_H

// What a benchmark's command line gives:
//   <benchmark> [rounds] [--kivo <executable>] [--game <folder>]
struct BenchOptions
{
	int rounds = 9;
	const char *kivo = nullptr;
	// The game folder: the benchmark's own unless --game names another.
	const char *game = nullptr;
};

// What a benchmark's command line may or must hold besides the rounds.
enum BenchOptionFlags
{
	KIVO_REQUIRED = 1,
	GAME_FOLDER = 2,
};

// Reads argv into options, whose fields hold the defaults. flags says which
// options the benchmark takes. False, after printing the usage on standard
// error, when the command line is not one of them.
bool parseOptions(int argc, char **argv, int flags, BenchOptions &options);

#endif // KIVO_BENCH_OPTIONS_H
