#ifndef KIVO_BENCH_GAME_PROCESS_H
#define KIVO_BENCH_GAME_PROCESS_H

#include <functional>
#include <istream>
#include <string>
#include <utility>
#include <vector>

// A program for a benchmark to run: its arguments (the program first) and
// the variables to set in its environment. Its standard output is the pipe
// read back, or with reportOnPipe it goes to /dev/null and the pipe's
// descriptor is given in KIVO_BENCH_REPORT_FD, for a preloaded library that
// reports on it.
struct ChildProcess
{
	std::vector<std::string> arguments;
	std::vector<std::pair<std::string, std::string>> environment;
	bool reportOnPipe = false;
};

// Runs child under SDL's dummy video and audio drivers, no shell in between,
// and reads the pipe until it ends; status is its wait status. It is
// started with posix_spawn, which does not mark this process's memory
// copy-on-write as fork would, so what this process times afterwards takes
// no page faults for it. False, with the reason on standard error after the
// benchmark's name tool, when it cannot be started.
bool runChild(const char *tool, const ChildProcess &child, std::string &output, int &status);

// Runs "<executable> <game> 1", where the benchmark games time one round,
// and returns what it printed. False, with the reason and the output on
// standard error, when it cannot be started or does not exit with status 0.
bool runGame(const char *tool, const char *executable, const std::string &game, std::string &output);

// Calls read on the rest of every line of output whose first tab-separated
// field is kind: the games report "kind<TAB>value..." lines.
void readReports(const std::string &output, const char *kind, const std::function<void(std::istream &)> &read);

#endif // KIVO_BENCH_GAME_PROCESS_H
