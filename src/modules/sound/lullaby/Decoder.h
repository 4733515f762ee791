#ifndef KIVO_SOUND_LULLABY_DECODER_H
#define KIVO_SOUND_LULLABY_DECODER_H

#include "common/Data.h"
#include "modules/sound/Decoder.h"

#include <string>

namespace kivo
{
namespace sound
{
namespace lullaby
{

// What every decoder of this module shares: the encoded file, the extension
// it was chosen by, the requested output rate and the output buffer.
class Decoder : public sound::Decoder
{
public:
	// Buffer sizes a decoder accepts, in bytes.
	static constexpr int MIN_BUFFER_SIZE = 64;
	static constexpr int MAX_BUFFER_SIZE = 16 * 1024 * 1024;

	// Retains data. Throws Exception for a buffer size or sample rate outside
	// the ranges above and sound::Decoder's.
	Decoder(Data *data, const std::string &extension, int bufferSize, int sampleRate);
	virtual ~Decoder();

	int getSize() const;
	void *getBuffer() const;
	bool isFinished();
	int getSampleRate() const;

protected:
	// Throws Exception for a format of a file that cannot be played: a rate
	// outside sound::Decoder's range, bits other than 8 or 16, channels
	// other than 1, 2, 4 or 6 (the layouts the converter to the mixer's
	// takes). Decoders check what a file declares before anything decodes
	// or converts its samples.
	static void checkFormat(long sampleRate, int bits, int channels);

	Data *data;
	std::string extension;
	int bufferSize;
	int sampleRate;
	unsigned char *buffer;
	bool finished;
};

} // lullaby
} // sound
} // kivo

#endif // KIVO_SOUND_LULLABY_DECODER_H
