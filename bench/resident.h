#ifndef KIVO_BENCH_RESIDENT_H
#define KIVO_BENCH_RESIDENT_H

// A memory figure of this process from /proc/self/status, in KiB: field is
// "VmHWM" for the peak resident size, "VmRSS" for the current one. -1 when
// it cannot be read.
long residentKiB(const char *field);

#endif // KIVO_BENCH_RESIDENT_H
