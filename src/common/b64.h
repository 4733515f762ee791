#ifndef KIVO_COMMON_B64_H
#define KIVO_COMMON_B64_H

namespace kivo
{

// Decodes length bytes of base64 text (RFC 4648 alphabet). Bytes outside the
// alphabet (line breaks, padding, anything else) are skipped; a final group
// of two or three characters yields one or two bytes. Returns a new array,
// freed by the caller with delete[], and sets size to the decoded length.
char *b64_decode(const char *src, int length, int &size);

} // kivo

#endif // KIVO_COMMON_B64_H
