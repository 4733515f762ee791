#ifndef KIVO_SOUND_CONVERTER_H
#define KIVO_SOUND_CONVERTER_H

#include <SDL.h>

#include <cstddef>
#include <vector>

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

// Turns a stream of PCM of one layout into another, a buffer at a time, so
// that it plays at its true speed: sample format and channels (mono
// doubled, surround folded) through SDL's converter, and the rate. A rate
// that is the target's doubled or halved some times over is SDL's too;
// any other ratio is resampled here, by linear interpolation between
// frames in fixed-point arithmetic, with the stream's phase and last frame
// carried from one buffer to the next, so a stream cut into buffers of any
// size gives the same samples as when converted whole, and N input frames
// give round(N x target rate / rate) frames, within one.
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

	// Converts the first length bytes of buffer in place, as the next piece
	// of the stream (whole input frames only; the bytes of an incomplete
	// last frame are dropped), and returns the converted length. buffer
	// holds getBufferSize(length) bytes.
	size_t convert(unsigned char *buffer, size_t length);

	// Forgets the stream so far: the next convert() starts a new one (after
	// a rewind or a seek).
	void reset();

private:
	// Resamples frames of 16-bit samples in place; returns the frames made.
	size_t resample(Sint16 *samples, size_t frames);

	PcmFormat from;
	PcmFormat to;
	// Sample format and channels, and the rate when SDL's steps reach it;
	// to 16-bit samples at the input's rate when this class resamples.
	SDL_AudioCVT cvt;
	// From the resampled 16-bit samples to the target's sample format.
	SDL_AudioCVT finish;
	bool resampling;
	// Input frames per output frame, and the place of the next output
	// frame, in 32.32 fixed point. Places count from the held frame, the
	// last of the previous buffer, at 0; the buffer's frames follow at 1
	// and on.
	Uint64 step;
	Uint64 position;
	bool started;
	// The held frame, the last frame of the buffer in hand, and the input
	// frame the output last overwrote, each of to.channels samples.
	std::vector<Sint16> frames;
};

} // sound
} // kivo

#endif // KIVO_SOUND_CONVERTER_H
