/*
 * Decodes base64 in two passes: the first counts the alphabet characters to size the array, the
 * second packs each four 6-bit values into three bytes.
 */
#include "common/b64.h"

namespace kivo
{

// The value of a base64 character, or -1 for a byte outside the alphabet.
static int b64_value(unsigned char c)
{
	if (c >= 'A' && c <= 'Z')
		return c - 'A';
	if (c >= 'a' && c <= 'z')
		return c - 'a' + 26;
	if (c >= '0' && c <= '9')
		return c - '0' + 52;
	if (c == '+')
		return 62;
	if (c == '/')
		return 63;
	return -1;
}

char *b64_decode(const char *src, int length, int &size)
{
	int valid = 0;
	for (int i = 0; i < length; i++)
		if (b64_value((unsigned char) src[i]) >= 0)
			valid++;

	// Indexed by the characters left over: 7 valid ones give 3 * 1 + 2 = 5 bytes, plus one spare
	// that size leaves out.
	static const int tail_bytes[4] = {0, 0, 1, 2};
	char *dst = new char[3 * (valid / 4) + tail_bytes[valid % 4] + 1];

	int group[4] = {0, 0, 0, 0};
	int n = 0;
	size = 0;
	for (int i = 0; i < length; i++)
	{
		int v = b64_value((unsigned char) src[i]);
		if (v < 0)
			continue;
		group[n++] = v;
		if (n == 4)
		{
			dst[size++] = (char) (group[0] * 4 + group[1] / 16);
			// The remainder drops bits already stored in the byte before: values 22 and 5 give 353
			// % 256 = 97.
			dst[size++] = (char) ((group[1] * 16 + group[2] / 4) % 256);
			dst[size++] = (char) ((group[2] * 64 + group[3]) % 256);
			n = 0;
		}
	}

	// A single leftover character holds only 6 bits, too few for a byte, and is dropped.
	if (n >= 2)
	{
		for (int i = n; i < 4; i++)
			group[i] = 0;
		dst[size++] = (char) (group[0] * 4 + group[1] / 16);
		if (n == 3)
			dst[size++] = (char) ((group[1] * 16 + group[2] / 4) % 256);
	}
	return dst;
}

} // kivo
