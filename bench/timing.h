#ifndef KIVO_BENCH_TIMING_H
#define KIVO_BENCH_TIMING_H

#include <ctime>

// Processor time of this process in nanoseconds, what the benchmark games
// measure with os.clock: neither side counts the time it waited while the
// machine ran something else.
inline double processorNs()
{
	timespec t;
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
	return t.tv_sec * 1e9 + t.tv_nsec;
}

// How many calls one repetition of op makes (op(i) for i from 0): doubled
// until a repetition takes at least minimumNs of processor time, which also
// warms caches up.
template <typename Op>
int calibrate(const Op &op, double minimumNs)
{
	int count = 1;
	for (;;)
	{
		double start = processorNs();
		for (int i = 0; i < count; i++)
			op(i);
		if (processorNs() - start >= minimumNs)
			return count;
		count *= 2;
	}
}

// Processor time per call, in microseconds, of op(first) to
// op(first + count - 1).
template <typename Op>
double microsecondsPerCall(const Op &op, int first, int count)
{
	double start = processorNs();
	for (int i = first; i < first + count; i++)
		op(i);
	return (processorNs() - start) / count / 1000.0;
}

#endif // KIVO_BENCH_TIMING_H
