#ifndef KIVO_SOUND_SOUND_DATA_H
#define KIVO_SOUND_SOUND_DATA_H

#include "common/Data.h"
#include "modules/sound/Decoder.h"

namespace kivo
{
namespace sound
{

// Raw PCM samples in memory: channels interleaved, 16-bit values signed in
// the machine's byte order, 8-bit values unsigned. A sample index counts
// single values, not frames.
class SoundData : public Data
{
public:
	// The most bytes sound data decoded from a stream may hold: about six
	// minutes of 16-bit stereo at 44100 Hz, half the handheld's memory.
	// Longer sounds are played as streams; a stream that never ends (or a
	// damaged one that claims to go on) fails cleanly instead of eating
	// all memory.
	static constexpr int MAX_DECODED_SIZE = 64 * 1024 * 1024;

	// Silent samples of the given shape; samples counts single values.
	// Throws Exception for bits other than 8 or 16, channels other than 1 or
	// 2, a negative sample count, a rate outside Decoder's range, a size
	// beyond int, or memory that cannot be had.
	SoundData(int samples, int sampleRate, int bits, int channels);
	// The whole rest of the decoder's stream, in the decoder's format.
	// Throws Exception when the stream decodes to more than
	// MAX_DECODED_SIZE bytes or memory runs out; a decoding error ends the
	// data early, keeping what was decoded.
	explicit SoundData(Decoder *decoder);
	virtual ~SoundData();

	virtual void *getData() const;
	virtual int getSize() const;
	virtual int getChannels() const;
	virtual int getBits() const;
	virtual int getSampleRate() const;
	// Seconds of sound: whole frames over the rate.
	double getDuration() const;

	// Out-of-range indices read 0 and write nothing. Values read as the
	// signed value / 32767 (16 bits) or the unsigned byte / 255 (8 bits);
	// written values are held within the range the bits can store, and NaN
	// stores 0.
	float getSample(int i) const;
	void setSample(int i, float sample);

private:
	// The number of indexable values.
	int getSampleCount() const;

	// Never null, so the samples of empty data still have an address.
	unsigned char *data;
	int size;
	int sampleRate;
	int bits;
	int channels;
};

} // sound
} // kivo

#endif // KIVO_SOUND_SOUND_DATA_H
