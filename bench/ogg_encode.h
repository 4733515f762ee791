/* The benchmarks' Ogg Vorbis file, the same bytes every run: an A minor
 * chord, its notes spread between the channels, over noise 30 dB down,
 * 44100 Hz stereo, encoded with libvorbisenc at oggenc's default quality
 * (-q 3). Used by kivo_sound_bench and, compiled for this machine, by the
 * armel scripts through ogg_file.c. */
#ifndef KIVO_BENCH_OGG_ENCODE_H
#define KIVO_BENCH_OGG_ENCODE_H

#include <stddef.h>

/* oggenc's default quality (-q 3). */
#define OGG_ENCODE_QUALITY 0.3f

/* C linkage, so that C++ benchmarks link the C encoder. */
#ifdef __cplusplus
#define OGG_ENCODE_FUNCTION extern "C"
#else
#define OGG_ENCODE_FUNCTION
#endif

/* Encodes the given seconds of the chord into a buffer from malloc, which
 * the caller frees. 0 when libvorbisenc cannot set up the encoder or
 * memory runs out (nothing is left to free then). */
OGG_ENCODE_FUNCTION int encodeOgg(int seconds, unsigned char **bytes, size_t *size);

#endif /* KIVO_BENCH_OGG_ENCODE_H */
