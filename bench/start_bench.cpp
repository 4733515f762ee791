// The start, up to the first presented frame: the executable with no game
// (its default screen) beside bench/bare_screen.c, a bare SDL 1.2 program
// that opens the same 320x240 screen of 16 bits per pixel and flips once.
// Both run under SDL's dummy drivers with first_frame preloaded, which
// reports the moment of the first flip, the peak resident memory and the
// shared objects mapped by then, and ends the process. The starts
// alternate, one of each per round, and each side's figure is the median of
// its rounds; the wall clock is what counts, since a start waits on the
// files it reads. The last line is
//     ratio first_frame <executable's median / the bare program's median>
//
//   kivo_start_bench [rounds] --kivo <executable>
#include "game_process.h"
#include "median.h"
#include "options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <ftw.h>
#include <sys/wait.h>

namespace
{

double wallClockNs()
{
	timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return t.tv_sec * 1e9 + t.tv_nsec;
}

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
	return remove(path);
}

// One side's starts: milliseconds to the first frame, the highest peak
// resident memory and the shared objects of the last start.
struct Starts
{
	std::vector<double> milliseconds;
	long peakKiB = -1;
	long sharedObjects = -1;
};

// Starts program once with a fresh save folder and adds its figures to
// starts; false, with the reason on standard error, when it shows no frame.
bool timeStart(const char *program, Starts &starts)
{
	char dataHome[] = "/tmp/kivo_start_bench_XXXXXX";
	if (mkdtemp(dataHome) == nullptr)
	{
		perror("kivo_start_bench: mkdtemp");
		return false;
	}
	ChildProcess child;
	child.arguments = {program};
	child.environment = {{"XDG_DATA_HOME", dataHome}, {"LD_PRELOAD", KIVO_BENCH_FIRST_FRAME}};
	child.reportOnPipe = true;
	std::string output;
	int status = 0;
	const double start = wallClockNs();
	const bool started = runChild("kivo_start_bench", child, output, status);
	if (nftw(dataHome, removeEntry, 16, FTW_DEPTH | FTW_PHYS) != 0)
		fprintf(stderr, "kivo_start_bench: could not remove %s\n", dataHome);
	if (!started)
		return false;
	long long presentedNs = 0;
	long peakKiB = -1;
	long sharedObjects = -1;
	if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
		|| sscanf(output.c_str(), "first-frame\t%lld\t%ld\t%ld", &presentedNs, &peakKiB, &sharedObjects) != 3)
	{
		fprintf(stderr, "kivo_start_bench: %s presented no frame (status %d)\n", program, status);
		return false;
	}
	starts.milliseconds.push_back(((double) presentedNs - start) / 1e6);
	starts.peakKiB = std::max(starts.peakKiB, peakKiB);
	starts.sharedObjects = sharedObjects;
	return true;
}

void printStarts(const char *what, const Starts &starts)
{
	printf("%-44s %8.2f ms %8ld KiB %6ld\n", what, median(starts.milliseconds), starts.peakKiB, starts.sharedObjects);
}

} // anonymous namespace

int main(int argc, char **argv)
{
	BenchOptions options;
	if (!parseOptions(argc, argv, KIVO_REQUIRED, options))
		return 2;
	Starts kivo, bare;
	for (int r = 0; r < options.rounds; r++)
		if (!timeStart(options.kivo, kivo) || !timeStart(KIVO_BENCH_BARE_SCREEN, bare))
			return 1;
	printf("start to the first presented frame, SDL's dummy drivers, median of %d interleaved starts\n"
		   "%-44s %11s %12s %6s\n",
		options.rounds, "", "wall clock", "peak", "shared objects");
	printStarts("the default screen (no game)", kivo);
	printStarts("bare SDL 1.2: 320x240x16 screen, one flip", bare);
	printf("ratio first_frame %.2f\n", median(kivo.milliseconds) / median(bare.milliseconds));
	return 0;
}
