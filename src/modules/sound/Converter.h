#ifndef KIVO_SOUND_CONVERTER_H
#define KIVO_SOUND_CONVERTER_H

#include <SDL.h>

#include <cstddef>

namespace kivo
{
namespace sound
{

// A layout of PCM samples: frames per second, an SDL sample format (such as
// AUDIO_S16SYS) and interleaved channels.
struct PcmFormat
{
	int rate;
	Uint16 format;
	int channels;

	int getFrameSize() const;
	bool operator==(const PcmFormat &other) const;

	// The layout of sound data and decoders: 16-bit samples signed in the
	// machine's byte order, 8-bit samples unsigned. Throws Exception for a
	// layout the mixer cannot convert (bits other than 8 or 16, channels
	// other than 1, 2, 4 or 6, a rate outside 1 to 384000).
	static PcmFormat ofSound(int rate, int bits, int channels);
};

// Turns PCM of one layout into another with SDL's converter: sample format,
// channels (mono doubled, surround folded) and rate.
class Converter
{
public:
	// Throws Exception when SDL cannot convert between the two.
	Converter(const PcmFormat &from, const PcmFormat &to);

	// Whether the layouts differ, so samples need converting at all.
	bool isNeeded() const;

	// The bytes a buffer given to convert() must hold for up to length
	// bytes of input. Throws std::bad_alloc beyond what SDL can count
	// (an int).
	size_t getBufferSize(size_t length) const;

	// Converts the first length bytes of buffer in place (whole input frames
	// only; the bytes of an incomplete last frame are dropped) and returns
	// the converted length. buffer holds getBufferSize(length) bytes.
	size_t convert(unsigned char *buffer, size_t length) const;

private:
	PcmFormat from;
	SDL_AudioCVT cvt;
};

} // sound
} // kivo

#endif // KIVO_SOUND_CONVERTER_H
