/*
 * Scans the process's status text line by line for one named figure.
 */
#include "resident.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

long residentKiB(const char *field)
{
	FILE *f = fopen("/proc/self/status", "r");
	if (f == nullptr)
		return -1;
	char line[256];
	long value = -1;
	// The colon required after this many characters keeps "VmR" from matching "VmRSS".
	size_t length = strlen(field);
	while (fgets(line, sizeof(line), f) != nullptr)
		if (strncmp(line, field, length) == 0 && line[length] == ':')
			value = atol(line + length + 1);
	fclose(f);
	return value;
}
