#ifndef KIVO_BENCH_MEDIAN_H
#define KIVO_BENCH_MEDIAN_H

#include <algorithm>
#include <cmath>
#include <vector>

// The median of the benchmarks' rounds (the upper one of an even count);
// NaN when there were none.
inline double median(std::vector<double> values)
{
	if (values.empty())
		return NAN;
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

#endif // KIVO_BENCH_MEDIAN_H
