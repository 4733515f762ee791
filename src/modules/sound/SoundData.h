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
	// Unspecified samples of the given shape; samples counts single values.
	// Throws Exception for a shape it cannot hold.
	SoundData(int samples, int sampleRate, int bits, int channels);
	// The whole rest of the decoder's stream, in the decoder's format.
	explicit SoundData(Decoder *decoder);
	virtual ~SoundData();

	virtual void *getData() const;
	virtual int getSize() const;
	virtual int getChannels() const;
	virtual int getBits() const;
	virtual int getSampleRate() const;

	// Out-of-range indices read 0 and write nothing.
	float getSample(int i) const;
	void setSample(int i, float sample);

private:
	unsigned char *data;
	int size;
	int sampleRate;
	int bits;
	int channels;
};

} // sound
} // kivo

#endif // KIVO_SOUND_SOUND_DATA_H
